#include "run_record.h"

#include "state/practice_time.h"

namespace lumivo::run::rules {

namespace {

bool studentMode(const QString &mode)
{
    return mode == QLatin1String("student");
}

} // namespace

std::optional<RunRecord> runRecord(const QString &mode,
                                   const QString &userId,
                                   const QString &exerciseKey,
                                   qint64 memoTimeMs,
                                   qint64 recallTimeMs,
                                   const state::Clock &clock)
{
    if (!studentMode(mode))
        return std::nullopt;
    RunRecord record;
    record.minutes = state::practiceMinutes(memoTimeMs, recallTimeMs);
    // The server's log asks for counts too; the run sends none, as the service expects.
    record.softwareLogVariables
        = QJsonObject{{QStringLiteral("input"),
                       QJsonObject{{QStringLiteral("exercise"), exerciseKey},
                                   {QStringLiteral("spentMinutes"), record.minutes},
                                   {QStringLiteral("correct"), 0},
                                   {QStringLiteral("wrong"), 0}}}};
    record.saveTime = state::saveTodayTime(userId, clock.today(), exerciseKey, record.minutes);
    return record;
}

std::optional<state::Action> passedLevelRecord(const QString &mode,
                                               const QString &userId,
                                               const QString &exerciseKey,
                                               LevelType levelType,
                                               int levelIndex,
                                               const Score &score)
{
    if (!studentMode(mode) || !levelPassed(levelType, score) || levelIndex < 0)
        return std::nullopt;
    return state::changePassedLevel(userId, exerciseKey, levelIndex);
}

results::RunResult historyRecord(const FinishedRun &run)
{
    results::RunResult result;
    result.principal = run.principal;
    result.mode = run.mode;
    result.startedAtMs = run.startedAt.toMSecsSinceEpoch();
    result.day = run.startedAt.toLocalTime().date().toString(Qt::ISODate);
    result.exercise = run.exerciseKey;
    const QJsonValue levelType = run.routeState.value(QStringLiteral("levelType"));
    result.levelType = levelType.isString() ? levelType.toString() : QString();
    result.levelIndex = result.levelType.isEmpty()
                            ? -1
                            : run.routeState.value(QStringLiteral("levelIndex")).toInt(-1);
    result.levelName = run.routeState.value(QStringLiteral("levelName")).toString();
    result.settings
        = results::formatSettings(run.routeState.value(QStringLiteral("settings")).toObject());
    result.memoLimitMs = run.limits.memoMs;
    result.recallLimitMs = run.limits.recallMs;
    result.memoUsedMs = run.memoUsedMs;
    result.recallUsedMs = run.recallUsedMs;
    result.minutes = state::practiceMinutes(run.memoUsedMs, run.recallUsedMs);
    result.correct = run.score.correct;
    result.answered = run.score.answered;
    result.total = run.score.total;
    result.point = run.point;
    result.levelPassed = levelPassed(levelTypeOf(levelType), run.score);
    result.outcomes = run.outcomes;
    result.splitMs = run.splitMs;
    return result;
}

QString outcomeLetters(const QList<CellState> &cells)
{
    QString letters;
    letters.reserve(cells.size());
    for (const CellState cell : cells)
        letters.append(cell == CellState::Correct ? QLatin1Char('R')
                       : cell == CellState::Wrong ? QLatin1Char('W')
                                                  : QLatin1Char('-'));
    return letters;
}

} // namespace lumivo::run::rules
