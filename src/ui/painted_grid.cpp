#include "painted_grid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>

namespace lumivo::ui {

PaintedGrid::PaintedGrid(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PaintedGrid::setSource(const GridSource *source)
{
    m_source = source;
    reset();
}

void PaintedGrid::reset()
{
    if (m_source)
        setFixedSize(m_source->gridSize());
    updateGeometry();
    update();
}

void PaintedGrid::cellsChanged(const QList<int> &indices)
{
    if (!m_source)
        return;
    for (int index : indices) {
        if (index >= 0 && index < m_source->cellCount())
            update(m_source->cellRect(index));
    }
}

QSize PaintedGrid::sizeHint() const
{
    return m_source ? m_source->gridSize() : QSize();
}

void PaintedGrid::paintEvent(QPaintEvent *event)
{
    m_lastPainted = 0;
    if (!m_source)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The region, not its bounding rectangle: two changed cells far apart must not repaint
    // everything between them.
    const QRegion region = event->region();
    painter.setClipRegion(region);
    // Every background first: a cell that spans two rectangles of the region is painted once,
    // and the background of the second must not cover it afterwards.
    for (const QRect &area : region)
        m_source->paintBackground(painter, area);
    QSet<int> painted;
    for (const QRect &area : region) {
        for (int index : m_source->cellsIn(area)) {
            const QRect rect = m_source->cellRect(index);
            if (!rect.intersects(area) || painted.contains(index))
                continue;
            painted.insert(index);
            m_source->paintCell(painter, index, rect);
        }
    }
    m_lastPainted = int(painted.size());
}

void PaintedGrid::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too: a grid shown scaled in a graphics scene gets
    // the release only after it took the press.
    if (event->button() == Qt::LeftButton && m_source
        && m_source->cellAt(event->position().toPoint()) >= 0) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PaintedGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_source)
        return;
    const int index = m_source->cellAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT cellClicked(index);
}

} // namespace lumivo::ui
