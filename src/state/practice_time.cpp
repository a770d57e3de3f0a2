#include "practice_time.h"

#include "actions.h"

#include <QJsonObject>

#include <cmath>

namespace lumivo::state {

double practiceMinutes(qint64 memorisationMs, qint64 recallMs)
{
    // Whole hundredths of a minute are 600 ms: count in those, so that a half is exact.
    const qint64 ms = std::max<qint64>(0, memorisationMs) + std::max<qint64>(0, recallMs);
    const qint64 hundredths = (ms + 300) / 600;
    return hundredths / 100.0;
}

Action saveTodayTime(const QString &userId,
                     const QString &date,
                     const QString &mainExerciseKey,
                     double minutes)
{
    return {action_names::kSaveTodayTime,
            QJsonObject{{QStringLiteral("userId"), userId},
                        {QStringLiteral("date"), date},
                        {QStringLiteral("mainExerciseKey"), mainExerciseKey},
                        {QStringLiteral("value"), minutes}}};
}

Action changePassedLevel(const QString &userId, const QString &mainExerciseKey, int levelIndex)
{
    return {action_names::kChangePassedLevel,
            QJsonObject{{QStringLiteral("userId"), userId},
                        {QStringLiteral("mainExerciseKey"), mainExerciseKey},
                        {QStringLiteral("levelIndex"), levelIndex}}};
}

} // namespace lumivo::state
