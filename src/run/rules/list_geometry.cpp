#include "list_geometry.h"

#include <algorithm>

namespace lumivo::run::rules {

ListGeometry::ListGeometry(int count, ListLayout layout)
    : m_count(std::max(0, count)), m_layout(layout)
{
    m_layout.pageSize = std::max(1, m_layout.pageSize);
    m_layout.perColumn = std::clamp(m_layout.perColumn, 1, m_layout.pageSize);
}

int ListGeometry::pages() const
{
    return std::max(1, (m_count + m_layout.pageSize - 1) / m_layout.pageSize);
}

int ListGeometry::pageOf(int index) const
{
    return index <= 0 ? 0 : index / m_layout.pageSize;
}

int ListGeometry::firstOnPage(int page) const
{
    return std::clamp(page, 0, pages() - 1) * m_layout.pageSize;
}

int ListGeometry::countOnPage(int page) const
{
    return std::clamp(m_count - firstOnPage(page), 0, m_layout.pageSize);
}

bool ListGeometry::onPage(int index, int page) const
{
    return index >= 0 && index < m_count && pageOf(index) == page;
}

int ListGeometry::columnWidth() const
{
    return 2 * m_layout.padding + m_layout.numberWidth + m_layout.cellWidth
           + m_layout.trailingWidth;
}

int ListGeometry::columnsOnPage(int page) const
{
    const int rows = countOnPage(page);
    return std::max(1, (rows + m_layout.perColumn - 1) / m_layout.perColumn);
}

QSize ListGeometry::pageExtent(int page) const
{
    const int columns = columnsOnPage(page);
    const int rows = std::min(std::max(1, countOnPage(page)), m_layout.perColumn);
    return {columns * columnWidth() + (columns - 1) * m_layout.columnGap,
            rows * m_layout.rowHeight + 2 * m_layout.padding};
}

QRect ListGeometry::columnRect(int page, int column) const
{
    const int first = column * m_layout.perColumn;
    const int rows = std::clamp(countOnPage(page) - first, 0, m_layout.perColumn);
    return {column * (columnWidth() + m_layout.columnGap),
            0,
            columnWidth(),
            rows * m_layout.rowHeight + 2 * m_layout.padding};
}

QRect ListGeometry::rowRect(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const int onPage = index - firstOnPage(pageOf(index));
    const int column = onPage / m_layout.perColumn;
    const int row = onPage % m_layout.perColumn;
    return {column * (columnWidth() + m_layout.columnGap) + m_layout.padding,
            m_layout.padding + row * m_layout.rowHeight,
            columnWidth() - 2 * m_layout.padding,
            m_layout.rowHeight};
}

QRect ListGeometry::numberRect(int index) const
{
    const QRect row = rowRect(index);
    return row.isEmpty() ? row : QRect(row.left(), row.top(), m_layout.numberWidth, row.height());
}

QRect ListGeometry::cellRect(int index) const
{
    const QRect row = rowRect(index);
    if (row.isEmpty())
        return row;
    // Tight rows keep more of their height for the cell's text.
    const int inset = std::clamp(m_layout.rowHeight / 10, 1, 3);
    return QRect(row.left() + m_layout.numberWidth,
                 row.top() + inset,
                 m_layout.cellWidth,
                 row.height() - 2 * inset);
}

QRect ListGeometry::trailingRect(int index) const
{
    const QRect row = rowRect(index);
    if (row.isEmpty() || m_layout.trailingWidth <= 0)
        return {};
    return QRect(row.left() + m_layout.numberWidth + m_layout.cellWidth + 12,
                 row.top(),
                 m_layout.trailingWidth - 12,
                 row.height());
}

int ListGeometry::rowAt(int page, QPoint point) const
{
    const int pitch = columnWidth() + m_layout.columnGap;
    if (point.x() < 0 || point.y() < m_layout.padding)
        return -1;
    const int column = point.x() / pitch;
    if (point.x() - column * pitch >= columnWidth())
        return -1;
    const int row = (point.y() - m_layout.padding) / m_layout.rowHeight;
    if (row >= m_layout.perColumn)
        return -1;
    const int index = firstOnPage(page) + column * m_layout.perColumn + row;
    return onPage(index, page) ? index : -1;
}

} // namespace lumivo::run::rules
