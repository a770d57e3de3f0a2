#pragma once

#include <QString>

#include <optional>

namespace lumivo::settings {

// The count that goes with a time limit, for the exercises whose count follows their time
// limit; school students have tables of their own for some. None for an exercise without a
// table (spoken numbers, fictional dates, speed cards).
std::optional<int> countForTime(const QString &exerciseKey, bool school, qint64 timeMs);

inline constexpr qint64 kMinuteMs = 60000;

} // namespace lumivo::settings
