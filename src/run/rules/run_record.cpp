#include "run_record.h"

#include "state/practice_time.h"

namespace lumivo::run::rules {

namespace {

bool studentMode(const QString &mode)
{
    return mode == QLatin1String("student");
}

} // namespace

QString runFormat(LevelType levelType)
{
    switch (levelType) {
    case LevelType::Student:
        return QStringLiteral("level");
    case LevelType::School:
        return QStringLiteral("school");
    case LevelType::Player:
        break;
    }
    return QStringLiteral("free");
}

std::optional<RunRecord> runRecord(const QString &mode,
                                   const QString &userId,
                                   const QString &exerciseKey,
                                   qint64 memoTimeMs,
                                   qint64 recallTimeMs,
                                   const RunOutcome &outcome,
                                   const state::Clock &clock)
{
    if (!studentMode(mode))
        return std::nullopt;
    RunRecord record;
    record.minutes = state::practiceMinutes(memoTimeMs, recallTimeMs);
    // Blank answers are neither right nor wrong: the teacher sees what was tried.
    const Score &score = outcome.score;
    QJsonObject input{{QStringLiteral("exercise"), exerciseKey},
                      {QStringLiteral("spentMinutes"), record.minutes},
                      {QStringLiteral("correct"), score.correct},
                      {QStringLiteral("wrong"), qMax(0, score.answered - score.correct)},
                      {QStringLiteral("point"), outcome.point},
                      {QStringLiteral("format"), runFormat(outcome.levelType)}};
    if (outcome.levelType == LevelType::Student && outcome.levelIndex >= 0) {
        input.insert(QStringLiteral("levelIndex"), outcome.levelIndex);
        input.insert(QStringLiteral("passed"), levelPassed(outcome.levelType, score));
    }
    record.softwareLogVariables = QJsonObject{{QStringLiteral("input"), input}};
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
