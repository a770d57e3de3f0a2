#pragma once

// What a finished run records, in mode "student" only: the practice log sent to the server
// and today's minutes saved in the store; and the passed level of a faultless level run.
// Runs left before their result, and every run in another mode, record nothing.

#include "clocks.h"
#include "results/run_result.h"
#include "scoring.h"
#include "state/action.h"
#include "state/clock.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivo::run::rules {

// How the run ended: its counts and point, and which kind of run it was.
struct RunOutcome
{
    Score score;
    double point = 0;
    LevelType levelType = LevelType::Player;
    int levelIndex = -1; // a level run's rung; -1 otherwise
};

// The run's kind as the practice log names it: "level", "free" or "school".
QString runFormat(LevelType levelType);

struct RunRecord
{
    double minutes = 0;
    // { input: { exercise, spentMinutes, correct, wrong, point, format[, levelIndex, passed]} }
    QJsonObject softwareLogVariables;
    state::Action saveTime; // "save/student today time"
};

// nullopt unless `mode` is "student".
std::optional<RunRecord> runRecord(const QString &mode,
                                   const QString &userId,
                                   const QString &exerciseKey,
                                   qint64 memoTimeMs,
                                   qint64 recallTimeMs,
                                   const RunOutcome &outcome,
                                   const state::Clock &clock);

// "change/student passed level" for a passed level run in mode "student"; nullopt otherwise
// (the dialog still shows in other modes).
std::optional<state::Action> passedLevelRecord(const QString &mode,
                                               const QString &userId,
                                               const QString &exerciseKey,
                                               LevelType levelType,
                                               int levelIndex,
                                               const Score &score);

// What the history keeps of a run that reached its result, in every mode.
struct FinishedRun
{
    QString mode;
    QString principal;
    QString exerciseKey;
    QJsonObject routeState; // settings, levelType, levelIndex, levelName
    QDateTime startedAt;
    ShownLimits limits;
    qint64 memoUsedMs = 0;
    qint64 recallUsedMs = 0;
    Score score;
    double point = 0; // as the board shows it
    QString outcomes;
    QList<int> splitMs;
};
results::RunResult historyRecord(const FinishedRun &run);

// "R", "W", "-" a cell.
QString outcomeLetters(const QList<CellState> &cells);

} // namespace lumivo::run::rules
