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

} // namespace lumivo::run::rules
