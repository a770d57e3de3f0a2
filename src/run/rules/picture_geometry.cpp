#include "picture_geometry.h"

#include <algorithm>

namespace lumivo::run::rules {

PictureGeometry::PictureGeometry(int count, PictureLayout layout)
    : m_count(std::max(0, count)), m_layout(layout)
{
    m_layout.rowLength = std::max(1, m_layout.rowLength);
    m_layout.rowsPerPage = std::max(1, m_layout.rowsPerPage);
}

int PictureGeometry::pages() const
{
    return std::max(1, (m_count + pageSize() - 1) / pageSize());
}

int PictureGeometry::pageOf(int index) const
{
    return index <= 0 ? 0 : index / pageSize();
}

int PictureGeometry::firstOnPage(int page) const
{
    return std::clamp(page, 0, pages() - 1) * pageSize();
}

int PictureGeometry::countOnPage(int page) const
{
    return std::clamp(m_count - firstOnPage(page), 0, pageSize());
}

bool PictureGeometry::onPage(int index, int page) const
{
    return index >= 0 && index < m_count && pageOf(index) == page;
}

int PictureGeometry::rowPitch() const
{
    const int cell = m_layout.cellHeight > 0 ? m_layout.cellHeight + 6 : 0;
    return m_layout.picture + cell + m_layout.gap;
}

QSize PictureGeometry::pageExtent(int page) const
{
    const int rows = std::max(1, (countOnPage(page) + m_layout.rowLength - 1) / m_layout.rowLength);
    const int width = m_layout.rowLength * (m_layout.picture + m_layout.gap) + m_layout.gap
                      + m_layout.captionWidth;
    return {width, rows * rowPitch() + m_layout.gap};
}

QRect PictureGeometry::slotRect(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    const int onPage = index - firstOnPage(pageOf(index));
    const int row = onPage / m_layout.rowLength;
    const int column = onPage % m_layout.rowLength;
    return {m_layout.gap / 2 + column * (m_layout.picture + m_layout.gap),
            m_layout.gap / 2 + row * rowPitch(),
            m_layout.picture + m_layout.gap,
            rowPitch()};
}

QRect PictureGeometry::pictureRect(int index) const
{
    const QRect slot = slotRect(index);
    if (slot.isEmpty())
        return slot;
    return {slot.left() + m_layout.gap / 2,
            slot.top() + m_layout.gap / 2,
            m_layout.picture,
            m_layout.picture};
}

QRect PictureGeometry::cellRect(int index) const
{
    const QRect picture = pictureRect(index);
    if (picture.isEmpty() || m_layout.cellHeight <= 0)
        return {};
    return {picture.center().x() - m_layout.cellWidth / 2,
            picture.bottom() + 7,
            m_layout.cellWidth,
            m_layout.cellHeight};
}

QRect PictureGeometry::captionRect(int rowOnPage) const
{
    if (m_layout.captionWidth <= 0)
        return {};
    return {m_layout.gap + m_layout.rowLength * (m_layout.picture + m_layout.gap),
            m_layout.gap / 2 + rowOnPage * rowPitch(),
            m_layout.captionWidth,
            m_layout.picture + m_layout.gap};
}

int PictureGeometry::indexAt(int page, QPoint point) const
{
    const int first = firstOnPage(page);
    for (int index = first; index < first + countOnPage(page); ++index) {
        if (slotRect(index).contains(point))
            return index;
    }
    return -1;
}

} // namespace lumivo::run::rules
