#pragma once

// One finished run as the results store keeps it, and the format that makes runs comparable.

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lumivo::results {

struct RunResult
{
    qint64 id = 0;          // given by the store
    QString principal;      // the user id of the run's mode
    QString mode;           // "student", "teacher", "graduated", "" for none
    qint64 startedAtMs = 0; // milliseconds since the epoch, UTC
    QString day;            // the local date it started, "YYYY-MM-DD"
    QString exercise;
    QString levelType; // "student", "player", "school" or "" (free play)
    int levelIndex = -1;
    QString levelName;
    QJsonObject settings;   // the settings that define the format (see formatSettings)
    qint64 memoLimitMs = 0; // 0: no limit
    qint64 recallLimitMs = 0;
    qint64 memoUsedMs = 0;
    qint64 recallUsedMs = 0;
    double minutes = 0; // the practice minutes the run counts for
    int correct = 0;
    int answered = 0;
    int total = 0;
    double point = 0;
    bool levelPassed = false;
    QString outcomes;   // one letter an item: R right, W wrong, - blank
    QList<int> splitMs; // time the highlight group spent on each group while memorising

    bool operator==(const RunResult &) const = default;
};

// The settings of a run's record that define its format; the rest (voice, lines) do not.
QJsonObject formatSettings(const QJsonObject &settings);

// The key under which runs are compared for a personal best: a level is a format of its own,
// so is a competition format (by its id); otherwise the amount, both time limits and the
// highlight group.
QString formatKey(const RunResult &run);

// The letters of `outcomes`: counts of right, wrong and blank.
struct OutcomeCounts
{
    int right = 0, wrong = 0, blank = 0;
};
OutcomeCounts countOutcomes(const QString &outcomes);

// "1200,950,1010": the split times as stored.
QString splitsText(const QList<int> &splits);
QList<int> splitsFromText(const QString &text);

} // namespace lumivo::results
