#include "centred_flow_layout.h"

#include <QWidget>

namespace lumivo::ui {

CentredFlowLayout::CentredFlowLayout(QWidget *parent, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

CentredFlowLayout::~CentredFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CentredFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *CentredFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize CentredFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void CentredFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

int CentredFlowLayout::doLayout(const QRect &rect, bool measureOnly) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.top();
    qsizetype start = 0;
    while (start < m_items.size()) {
        // Take as many items as fit on this row (at least one).
        int rowWidth = 0;
        int rowHeight = 0;
        qsizetype end = start;
        while (end < m_items.size()) {
            const QSize hint = m_items[end]->sizeHint();
            const int needed = rowWidth + (end > start ? m_hSpacing : 0) + hint.width();
            if (end > start && needed > area.width())
                break;
            rowWidth = needed;
            rowHeight = qMax(rowHeight, hint.height());
            ++end;
        }
        if (!measureOnly) {
            int x = area.left() + qMax(0, (area.width() - rowWidth) / 2);
            for (qsizetype i = start; i < end; ++i) {
                const QSize hint = m_items[i]->sizeHint();
                m_items[i]->setGeometry(QRect(QPoint(x, y), hint));
                x += hint.width() + m_hSpacing;
            }
        }
        y += rowHeight + m_vSpacing;
        start = end;
    }
    const int contentHeight = m_items.isEmpty() ? 0 : y - m_vSpacing - area.top();
    return contentHeight + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace lumivo::ui
