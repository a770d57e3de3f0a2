#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::catalogue {

struct MainExercise
{
    QString key;           // "randomWords"
    QString picture;       // asset path
    QString schoolPicture; // asset path (the picture itself when there is no school variant)
    QList<QJsonObject> levels; // partial settings records, level 1 first; empty for random cards

    QString nameKey() const { return QStringLiteral("exercise.") + key; }
    bool hasLevels() const { return !levels.isEmpty(); }
};

struct PegPart
{
    QString id;
    QString title; // shown as written in every language
    int startIndex = 0;
};

struct PegEntry
{
    QString key;
    QStringList members; // the peg exercises proper; empty when the entry is one itself
    bool isShowingEng = false;
    QString picture;
    QList<PegPart> parts; // only nailNumbers has parts
};

// The fixed registry of what can be trained.
namespace ExerciseCatalog {

// The ten main exercises in their fixed order.
const QList<MainExercise> &mainExercises();
QStringList mainKeys();
// nullptr for a key that is not in the catalogue.
const MainExercise *mainExercise(const QString &key);

inline constexpr int kLevelCount = 8;
// Level pictures by 0-based position: 0-7 the levels, 8 the "Athlete" rung.
QString levelPicture(int position);

const QList<PegEntry> &pegEntries();
const PegEntry *pegEntry(const QString &key);

} // namespace ExerciseCatalog

} // namespace lumivo::catalogue
