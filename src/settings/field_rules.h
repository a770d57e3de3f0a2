#pragma once

#include <QString>

#include <optional>

namespace lumivo::settings {

// The metronome's decimal field: at most five characters of digits and full stops.
struct DecimalEdit
{
    QString text;                // what the field shows
    std::optional<double> value; // the new value; none while the text is unfinished ("1.")
};

// An edit of the decimal field: nullopt when it is refused (the field keeps its text).
std::optional<DecimalEdit> editDecimal(const QString &proposed);
// Leaving the decimal field settles an unfinished text: "" and "." become "0", "2." becomes "2".
// nullopt when the text is already settled.
std::optional<DecimalEdit> leaveDecimal(const QString &text);
// How a stored value reads in the field ("0", "1.5"); a value that is not a number reads "0".
QString decimalText(double value);

// The typed count of spoken numbers: an edit is taken while it is shorter than four
// characters, and the count is the whole number the text starts with (0 when none).
// nullopt when the edit is refused.
std::optional<int> editTypedCount(const QString &proposed);

inline constexpr int kDecimalFieldLength = 5;
inline constexpr int kTypedCountLength = 4; // refused from this length on

} // namespace lumivo::settings
