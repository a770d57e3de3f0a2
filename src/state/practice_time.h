#pragma once

#include "action.h"

#include <QString>

namespace lumivo::state {

// The minutes a run counts towards today's practice: memorisation and recall together,
// rounded to two decimal places with halves rounded up.
double practiceMinutes(qint64 memorisationMs, qint64 recallMs);

// What the run dispatches when it reaches its result, in mode "student" only. `date` is
// the device's local date, "YYYY-MM-DD" (Clock::today()); the store keeps one date a user.
Action saveTodayTime(const QString &userId,
                     const QString &date,
                     const QString &mainExerciseKey,
                     double minutes);

// What the result view dispatches when a level run is passed, in mode "student" only.
Action changePassedLevel(const QString &userId, const QString &mainExerciseKey, int levelIndex);

} // namespace lumivo::state
