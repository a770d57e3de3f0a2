#include "recall_selection.h"

#include "highlight.h"
#include "paging.h"

namespace lumivo::run::rules {

DigitCells::DigitCells(int count, int rowLength, int largestDigit)
    : m_rowLength(std::max(1, rowLength)), m_largestDigit(std::clamp(largestDigit, 0, 9))
{
    m_entry.answers.resize(std::max(0, count));
}

DigitCells DigitCells::places(int count, int rowLength)
{
    DigitCells cells(count, rowLength, std::clamp(rowLength, 1, 9));
    cells.m_smallestDigit = 1;
    cells.m_oncePerRow = true;
    return cells;
}

bool DigitCells::select(int cell)
{
    if (cell < 0 || cell >= count())
        return false;
    const bool changed = cell != m_entry.selected;
    m_entry.selected = cell;
    return changed;
}

bool DigitCells::press(RecallKey key)
{
    int &selected = m_entry.selected;
    DigitAnswers &answers = m_entry.answers;
    const auto moveTo = [&](int cell) {
        if (cell < 0 || cell >= count() || cell == selected)
            return false;
        selected = cell;
        return true;
    };
    switch (key) {
    case RecallKey::Down:
        return moveTo(selected + m_rowLength);
    case RecallKey::Up:
        return moveTo(selected - m_rowLength);
    case RecallKey::Left:
        return moveTo(selected - 1);
    case RecallKey::Right:
        return moveTo(selected + 1);
    case RecallKey::Space:
        return moveTo(0);
    case RecallKey::Backspace:
        if (selected < 0 || selected >= count())
            return false;
        if (answers[selected]) {
            answers[selected].reset();
            return true;
        }
        if (selected == 0)
            return false;
        --selected;
        answers[selected].reset();
        return true;
    }
    return false;
}

bool DigitCells::type(QChar character)
{
    const int digit = character.digitValue();
    if (character.unicode() > 0x7f || digit < m_smallestDigit || digit > m_largestDigit)
        return false;
    if (m_entry.selected < 0 || m_entry.selected >= count())
        return false;
    m_entry.answers[m_entry.selected] = digit;
    if (m_oncePerRow) {
        // The same place elsewhere in the row: that cell is cleared and selected.
        const int rowStart = m_entry.selected - m_entry.selected % m_rowLength;
        for (int cell = rowStart; cell < std::min(count(), rowStart + m_rowLength); ++cell) {
            if (cell != m_entry.selected && m_entry.answers.at(cell) == digit) {
                m_entry.answers[cell].reset();
                m_entry.selected = cell;
                return true;
            }
        }
    }
    if (m_entry.selected + 1 < count())
        ++m_entry.selected;
    return true;
}

std::optional<int> highlightForSelection(const HighlightCount &highlight, int cell, int pageSize)
{
    if (cell < 0)
        return std::nullopt;
    switch (highlight.kind) {
    case HighlightCount::Kind::None:
        return cell;
    case HighlightCount::Kind::ThreeThreeTwoTwo:
        return std::nullopt;
    case HighlightCount::Kind::SixSixFour: {
        const int row = cell / kPatternRow;
        return (cell % kPatternRow) / 6 * 6 + row * kPatternRow;
    }
    case HighlightCount::Kind::Fixed: {
        if (highlight.size <= 0)
            return cell;
        const int start = cell - cell % highlight.size;
        if (pageSize > 0 && pageOf(start, pageSize) < pageOf(cell, pageSize))
            return pageOf(cell, pageSize) * pageSize;
        return start;
    }
    }
    return cell;
}

int selectionAfterPageChange(int selected, int page, int pageSize)
{
    if (pageSize <= 0 || pageOf(selected, pageSize) == page)
        return selected;
    return page * pageSize;
}

} // namespace lumivo::run::rules
