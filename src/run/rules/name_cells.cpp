#include "name_cells.h"

#include "paging.h"
#include "text_answers.h"

#include <algorithm>

namespace lumivo::run::rules {

NameCells::NameCells(int count, int cellsPerPage)
    : m_answers(std::max(0, count))
    , m_cellsPerPage(std::max(1, cellsPerPage))
    , m_selected(count > 0 ? 0 : -1)
{}

int NameCells::selectedPage() const
{
    return pageOf(m_selected, m_cellsPerPage);
}

bool NameCells::select(int cell)
{
    if (cell < 0 || cell >= count() || cell == m_selected)
        return false;
    m_selected = cell;
    return true;
}

void NameCells::selectNext()
{
    if (count() > 0)
        m_selected = (m_selected + 1) % count();
}

void NameCells::selectPage(int page)
{
    if (count() == 0)
        return;
    const int last = pageCount(count(), m_cellsPerPage) - 1;
    m_selected = std::clamp(page, 0, last) * m_cellsPerPage;
}

void NameCells::setAnswer(const QString &text)
{
    if (m_selected >= 0)
        m_answers[m_selected] = text.left(kMaxAnswerLength);
}

} // namespace lumivo::run::rules
