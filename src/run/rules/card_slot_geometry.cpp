#include "card_slot_geometry.h"

#include <algorithm>

namespace lumivo::run::rules {

CardSlotGeometry::CardSlotGeometry(int count, bool rightToLeft, CardSlotLayout layout)
    : m_count(std::clamp(count, 0, 2 * std::max(1, layout.perRow)))
    , m_rightToLeft(rightToLeft)
    , m_layout(layout)
{
    m_layout.perRow = std::max(1, m_layout.perRow);
}

QSize CardSlotGeometry::extent() const
{
    return QSize(m_layout.perRow * pitch() + m_layout.overlap,
                 2 * (m_layout.numberHeight + m_layout.boxHeight) + m_layout.rowGap);
}

int CardSlotGeometry::columnOf(int slot) const
{
    const int column = slot % m_layout.perRow;
    return m_rightToLeft ? m_layout.perRow - 1 - column : column;
}

QRect CardSlotGeometry::boxRect(int slot) const
{
    const int row = slot / m_layout.perRow;
    const int shownRow = m_rightToLeft ? 1 - row : row;
    return QRect(columnOf(slot) * pitch(),
                 m_layout.numberHeight
                     + shownRow * (m_layout.numberHeight + m_layout.boxHeight + m_layout.rowGap),
                 m_layout.boxWidth,
                 m_layout.boxHeight);
}

QRect CardSlotGeometry::visibleRect(int slot) const
{
    const QRect box = boxRect(slot);
    // The neighbour to the right covers all but the strip; none stands right of a row's end.
    const int right = m_rightToLeft ? slot - 1 : slot + 1;
    const bool covered
        = right >= 0 && right < m_count && right / m_layout.perRow == slot / m_layout.perRow;
    return covered ? QRect(box.left(), box.top(), pitch(), box.height()) : box;
}

QRect CardSlotGeometry::numberRect(int slot) const
{
    const QRect box = boxRect(slot);
    return QRect(box.left(), box.top() - m_layout.numberHeight, pitch(), m_layout.numberHeight);
}

QRect CardSlotGeometry::slotArea(int slot) const
{
    return boxRect(slot).adjusted(0, -m_layout.numberHeight, 0, 0);
}

QList<int> CardSlotGeometry::paintOrder() const
{
    QList<int> order;
    order.reserve(m_count);
    for (int slot = 0; slot < m_count; ++slot)
        order.append(slot);
    // Left to right within a row, so each box covers the right part of its left neighbour.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return a / m_layout.perRow != b / m_layout.perRow ? a < b : columnOf(a) < columnOf(b);
    });
    return order;
}

int CardSlotGeometry::slotAt(QPoint point) const
{
    for (int slot = 0; slot < m_count; ++slot) {
        if (visibleRect(slot).contains(point) || numberRect(slot).contains(point))
            return slot;
    }
    return -1;
}

} // namespace lumivo::run::rules
