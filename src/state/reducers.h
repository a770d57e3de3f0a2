#pragma once

#include "action.h"
#include "app_state.h"

#include <QJsonObject>

namespace lumivo::state {

// Applies an action to every slice; untouched slices keep their pointers.
AppState reduce(const AppState &state, const Action &action);

// The slice reducers, pure: no clock, no randomness, no I/O.
Slice reduceStudents(const Slice &students, const Action &action);
Slice reduceUser(const Slice &user, const Action &action);
Slice reduceMsg(const Slice &msg, const Action &action);
Slice reduceGeneral(const Slice &general, const Action &action);
Slice reduceMainExercise(const Slice &mainExercise, const Action &action);
Slice reduceTodaySpentTime(const Slice &today, const Action &action);
Slice reduceStudentsPassedLevel(const Slice &passed, const Action &action);

// A student's peg progress as it starts: every peg of the eight counted tables at 0.
QJsonObject freshNailProgress();
inline constexpr int kNailMasteryCount = 6;

// The settings action names and the record and field each one sets.
struct SettingsActionTarget
{
    QString record; // "randomWordsSettings"
    QString field;  // "highlightCount"
};
const QHash<QString, SettingsActionTarget> &settingsActions();

} // namespace lumivo::state
