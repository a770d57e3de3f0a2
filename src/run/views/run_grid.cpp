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

void RunGrid::setSelected(int index)
{
    if (index == m_selected)
        return;
    const QList<int> changed{m_selected, index};
    m_selected = index;
    changedOnPage(changed);
}

void RunGrid::setShowCorrect(bool show)
{
    if (m_showCorrect == show || !showsResult())
        return;
    m_showCorrect = show;
    update();
}

void RunGrid::changedOnPage(const QList<int> &indices)
{
    QList<int> onPage;
    for (int index : indices) {
        if (isOnPage(index, m_page))
            onPage.append(index);
    }
    cellsChanged(onPage);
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
