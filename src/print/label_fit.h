#pragma once

#include <QtGlobal>

// Where a row label stands in its cell so that it shows whole, whatever the row number.
namespace lumivo::print {

struct LabelFit
{
    qreal indent = 0; // points before the text
    qreal points = 0; // the text's size
    friend bool operator==(const LabelFit &, const LabelFit &) = default;
};

// A text `width` points wide at `points` in a cell `cellWidth` wide: the usual `indent` while
// the text fits after it; else less indent, down to `minIndent`; only then a smaller text.
LabelFit fitLabel(qreal width, qreal points, qreal cellWidth, qreal indent, qreal minIndent);

} // namespace lumivo::print
