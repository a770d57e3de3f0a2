#include "run_grid.h"

namespace lumivo::run {

void RunGrid::setPage(int page)
{
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    reset();
    Q_EMIT pageShown(page);
}

void RunGrid::setSelected(int item)
{
    if (item == m_selected)
        return;
    const QList<int> changed{m_selected, item};
    m_selected = item;
    changedOnPage(changed);
}

void RunGrid::setHighlightStart(int start)
{
    if (start == m_start)
        return;
    const QList<int> changed = highlightChange(m_start, start);
    m_start = start;
    changedOnPage(changed);
}

void RunGrid::setShowCorrect(bool show)
{
    if (m_showCorrect == show || !showsResult())
        return;
    m_showCorrect = show;
    update();
}

void RunGrid::changedOnPage(const QList<int> &items)
{
    QList<int> cells;
    for (int item : items) {
        if (isOnPage(item, m_page) && !cells.contains(cellOf(item)))
            cells.append(cellOf(item));
    }
    cellsChanged(cells);
}

void RunGrid::enterEvent(QEnterEvent *event)
{
    ui::PaintedGrid::enterEvent(event);
    setShowCorrect(true);
}

void RunGrid::leaveEvent(QEvent *event)
{
    ui::PaintedGrid::leaveEvent(event);
    setShowCorrect(false);
}

} // namespace lumivo::run
