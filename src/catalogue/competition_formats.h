#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumivo::catalogue {

// One trial of a spoken-numbers format: the digits played and the recall time after them.
struct FormatTrial
{
    int amount = 0;
    qint64 recallGivenMs = 0;
};

// A competition event at the lengths one standard of the councils' rules sets, as the
// table in the program's data holds it.
struct CompetitionFormat
{
    QString id;                    // "randomNumbers-5min-national"
    QString exerciseKey;           // a main exercise key
    QString standard;              // "national", "international" or "world"
    QHash<QString, QString> names; // by interface language
    qint64 memoGivenMs = 0;        // 0 for spoken numbers, whose trials set their own
    qint64 recallGivenMs = 0;
    int amount = 0;
    QList<FormatTrial> trials; // spoken numbers only
    int highlightCount = 0;
    QString source;

    QString name(const QString &language) const;
    // Spoken numbers play one trial per run; every other event is one run.
    int runCount() const { return trials.isEmpty() ? 1 : int(trials.size()); }
    // The settings a run of this format (trial `trial` for spoken numbers) is fixed to, with
    // the format's id so that the run and its result can name it.
    QJsonObject runSettings(int trial = 0) const;
};

struct FormatTable
{
    QList<CompetitionFormat> formats;
    QStringList refusals; // one line per refused row, naming it
};

inline constexpr int kSpokenDigitMs = 1000;
inline const QStringList kStandards{
    QStringLiteral("national"), QStringLiteral("international"), QStringLiteral("world")};

// Reads the table; a row with a missing or impossible value is left out and named in the
// refusals, so that no page ever offers it.
FormatTable readFormatTable(const QByteArray &json);

namespace CompetitionFormats {
// The table carried with the program, read once.
const QList<CompetitionFormat> &all();
QList<CompetitionFormat> ofExercise(const QString &exerciseKey);
// nullptr for an id the table does not hold (or refused).
const CompetitionFormat *byId(const QString &id);
} // namespace CompetitionFormats

} // namespace lumivo::catalogue
