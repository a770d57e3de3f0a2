#include "effects.h"

#include "shadow_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lumivo::ui {

BoxDecorationEffect::BoxDecorationEffect(QObject *parent) : QGraphicsEffect(parent) {}

void BoxDecorationEffect::setElevation(int level)
{
    if (m_level == level)
        return;
    m_level = level;
    updateBoundingRect();
    update();
}

void BoxDecorationEffect::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
}

void BoxDecorationEffect::setBoxMargins(const QMarginsF &margins)
{
    if (m_boxMargins == margins)
        return;
    m_boxMargins = margins;
    update();
}

void BoxDecorationEffect::setRing(int width, const QColor &colour)
{
    m_ringWidth = width;
    m_ringColour = colour;
    updateBoundingRect();
    update();
}

void BoxDecorationEffect::setRingVisible(bool visible)
{
    if (m_ringVisible == visible)
        return;
    m_ringVisible = visible;
    update();
}

QRectF BoxDecorationEffect::boundingRectFor(const QRectF &rect) const
{
    const int reach = std::max(m_level > 0 ? elevationMargins(m_level).left() : 0, m_ringWidth);
    return rect.adjusted(-reach, -reach, reach, reach);
}

void BoxDecorationEffect::draw(QPainter *painter)
{
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates) - m_boxMargins;
    if (m_level > 0)
        paintElevation(*painter, box, m_radius, m_level);
    if (m_ringVisible && m_ringWidth > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath ring;
        const qreal w = m_ringWidth;
        ring.addRoundedRect(box.adjusted(-w, -w, w, w), m_radius + w, m_radius + w);
        QPainterPath inner;
        inner.addRoundedRect(box, m_radius, m_radius);
        painter->fillPath(ring.subtracted(inner), m_ringColour);
        painter->restore();
    }
    drawSource(painter);
}

ScaleEffect::ScaleEffect(QObject *parent) : QGraphicsEffect(parent) {}

void ScaleEffect::setScale(qreal scale)
{
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    updateBoundingRect();
    update();
}

void ScaleEffect::setOverflow(int px)
{
    m_overflow = px;
    updateBoundingRect();
}

QRectF ScaleEffect::boundingRectFor(const QRectF &rect) const
{
    const qreal grow = std::max<qreal>(m_scale, 1.0);
    const QRectF withOverflow = rect.adjusted(-m_overflow, -m_overflow, m_overflow, m_overflow);
    const QPointF c = rect.center();
    return QRectF(c.x() - withOverflow.width() * grow / 2,
                  c.y() - withOverflow.height() * grow / 2,
                  withOverflow.width() * grow,
                  withOverflow.height() * grow);
}

void ScaleEffect::draw(QPainter *painter)
{
    if (qFuzzyCompare(m_scale, 1.0)) {
        drawSource(painter);
        return;
    }
    // The source is rendered at the target resolution, so the grown content stays sharp.
    const QRectF rect = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF c = rect.center();
    painter->save();
    painter->translate(c);
    painter->scale(m_scale, m_scale);
    painter->translate(-c);
    drawSource(painter);
    painter->restore();
}

} // namespace lumivo::ui
