#include "grid_geometry.h"

#include "paging.h"

#include <algorithm>

namespace lumivo::run::rules {

DigitGridGeometry::DigitGridGeometry(int count, DigitGridShape shape, GridMetrics metrics)
    : m_count(std::max(0, count)), m_shape(shape), m_metrics(metrics)
{
    if (m_shape.rowLength <= 0)
        m_shape.rowLength = 1;
    // A page cut inside a row would split its card; pages hold whole rows.
    if (m_shape.pageSize > 0)
        m_shape.pageSize = std::max(1, m_shape.pageSize / m_shape.rowLength) * m_shape.rowLength;
}

int DigitGridGeometry::pageSize() const
{
    return m_shape.pageSize > 0 ? m_shape.pageSize : std::max(1, m_count);
}

int DigitGridGeometry::pages() const
{
    return pageCount(m_count, pageSize());
}

int DigitGridGeometry::firstOnPage(int page) const
{
    return std::clamp(page, 0, pages() - 1) * pageSize();
}

int DigitGridGeometry::countOnPage(int page) const
{
    if (page < 0 || page >= pages())
        return 0;
    return std::min(pageSize(), m_count - firstOnPage(page));
}

int DigitGridGeometry::rowsOnPage(int page) const
{
    return (countOnPage(page) + rowLength() - 1) / rowLength();
}

bool DigitGridGeometry::onPage(int index, int page) const
{
    return index >= 0 && index < m_count && pageOf(index, pageSize()) == page;
}

QSize DigitGridGeometry::pageExtent(int page) const
{
    const int rows = rowsOnPage(page);
    if (rows == 0)
        return {0, 0};
    const QRect last = rowRect(rows - 1);
    return {last.right() + 1, last.bottom() + 1};
}

QRect DigitGridGeometry::rowRect(int rowOnPage) const
{
    const int cells = rowLength() * cellPitch() - m_metrics.gap;
    const int width = 2 * m_metrics.padding + cells + m_metrics.captionGap + m_metrics.captionWidth;
    return {0, rowOnPage * rowPitch(), width, m_metrics.cell + 2 * m_metrics.padding};
}

QRect DigitGridGeometry::captionRect(int rowOnPage) const
{
    const QRect row = rowRect(rowOnPage);
    const int left = row.right() + 1 - m_metrics.padding - m_metrics.captionWidth;
    return {left, row.top() + m_metrics.padding, m_metrics.captionWidth, m_metrics.cell};
}

QRect DigitGridGeometry::cellRect(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const int onPage = index % pageSize();
    const int row = onPage / rowLength();
    const int column = onPage % rowLength();
    return {m_metrics.padding + column * cellPitch(),
            row * rowPitch() + m_metrics.padding,
            m_metrics.cell,
            m_metrics.cell};
}

int DigitGridGeometry::cellAt(int page, QPoint point) const
{
    if (page < 0 || page >= pages() || point.x() < m_metrics.padding)
        return -1;
    const int row = point.y() / rowPitch();
    const int column = (point.x() - m_metrics.padding) / cellPitch();
    if (point.y() < 0 || row >= rowsOnPage(page) || column >= rowLength())
        return -1;
    const int index = firstOnPage(page) + row * rowLength() + column;
    return index < m_count && cellRect(index).contains(point) ? index : -1;
}

int DigitGridGeometry::rowNumber(int page, int rowOnPage) const
{
    return firstOnPage(page) / rowLength() + rowOnPage + 1;
}

QString DigitGridGeometry::rowNumberText(int rowNumber)
{
    return QString::number(rowNumber).rightJustified(2, QLatin1Char('0'));
}

} // namespace lumivo::run::rules
