#pragma once

#include "exercise_catalog.h"

#include "state/app_state.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace lumivo::catalogue {

// One rung of an exercise's level ladder: a level, the free "Athlete" practice on top, or
// beside it the "Competition" rung that opens the exercise's competition formats.
struct Rung
{
    enum class Kind { Level, Athlete, Competition };
    Kind kind = Kind::Level;
    int levelIndex = -1; // 0-7; -1 for the top rungs
    QString title;
    QString picture;
    bool active = false;
    // What the settings page opens with when the rung is clicked (not for "Competition",
    // which opens the list of formats).
    QJsonObject routeState;
};

using TranslateWith
    = std::function<QString(const QString &key, const QHash<QString, QString> &args)>;

// The highest level index passed that opens the ladder's rungs: a student's own (−1 when
// none), and for every other principal the level count, so every rung is open.
int ladderLastPassed(const state::AppState &state, const MainExercise &exercise);

// The rungs of an exercise's ladder for the principal of `state`: the levels (not for
// "graduated" accounts), then "Athlete", then "Competition" when the exercise has formats.
QList<Rung> ladderRungs(const state::AppState &state,
                        const MainExercise &exercise,
                        const TranslateWith &translate);

} // namespace lumivo::catalogue
