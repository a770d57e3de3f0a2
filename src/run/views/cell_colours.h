#pragma once

#include "run/rules/scoring.h"

#include <QColor>

namespace lumivo::run {

// The look of an answer cell of any grid: a plain cell, the selected one, and the result
// states (correct, wrong, empty).
struct CellColours
{
    QColor fill;
    QColor border;
    QColor ink;
};

CellColours plainCellColours();
CellColours selectedCellColours();
CellColours resultCellColours(rules::CellState state);

} // namespace lumivo::run
