#pragma once

// Which cell of a digit recall grid is selected and what the keys do to it and to the
// answers; where the highlight group goes when the selection moves; what a page change does
// to the selection.

#include "run_settings.h"

#include <QList>

#include <optional>

namespace lumivo::run::rules {

// One element per item; nullopt until something is entered.
using DigitAnswers = QList<std::optional<int>>;

enum class RecallKey { Up, Down, Left, Right, Space, Backspace };

struct DigitEntry
{
    DigitAnswers answers;
    int selected = 0;
    bool operator==(const DigitEntry &) const = default;
};

// The answers and selection of a grid of digit cells in rows of `rowLength`; `largestDigit`
// is 9, or 1 for binary digits.
class DigitCells
{
public:
    DigitCells(int count, int rowLength, int largestDigit);

    // Picture cells: the places 1 to the row length, each at most once a row; typing a place
    // that another cell of the row holds clears that cell and selects it.
    static DigitCells places(int count, int rowLength);

    const DigitEntry &entry() const { return m_entry; }
    int count() const { return int(m_entry.answers.size()); }
    int selected() const { return m_entry.selected; }
    const DigitAnswers &answers() const { return m_entry.answers; }

    // A click: the cell that receives the focus becomes selected. False outside the grid.
    bool select(int cell);
    // True when the selection or an answer changed.
    bool press(RecallKey key);
    // A typed character: a digit the grid accepts goes into the selected cell and the focus
    // moves on; anything else is refused and changes nothing.
    bool type(QChar character);

private:
    int m_rowLength;
    int m_largestDigit;
    int m_smallestDigit = 0;
    bool m_oncePerRow = false;
    DigitEntry m_entry;
};

// Where the highlight start goes when the selection moves to `cell`: the start of its
// "6x6..4" group, of its group of n (kept on the cell's page when `pageSize` is not 0), or
// the cell itself without a group. nullopt for "3,3..2,2", which does not follow.
std::optional<int> highlightForSelection(const HighlightCount &highlight, int cell, int pageSize);

// After a page change a selection left behind moves to the page's first cell; that change
// does not move the highlight.
int selectionAfterPageChange(int selected, int page, int pageSize);

} // namespace lumivo::run::rules
