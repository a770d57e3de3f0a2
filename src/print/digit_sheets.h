#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

// The worksheets of random numbers and binary numbers: memorisation pages of digit rows,
// recall pages of empty boxes and a sample page.
namespace lumivo::print {

// Writes the whole PDF document of `digits` (0–9, or 0 and 1 when `binary`) to `device`.
// Returns an empty text, or what went wrong.
QString renderDigitDocument(QIODevice *device, bool binary, const QList<int> &digits);

} // namespace lumivo::print
