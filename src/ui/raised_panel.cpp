#include "raised_panel.h"

#include "decoration.h"
#include "metrics.h"
#include "theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lumivo::ui {

void paintRaisedBox(QPainter &painter, const QRectF &outer, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath outerPath;
    outerPath.addRoundedRect(outer, radius, radius);
    painter.fillPath(outerPath, colour);
    painter.fillPath(
        outerPath, metrics::withAlpha(Theme::instance().palette.black, metrics::kLipShadeOpacity));
    QPainterPath inner;
    inner.addRoundedRect(outer.adjusted(0, 0, 0, -Theme::kLipHeight), radius, radius);
    painter.fillPath(inner, colour);
    painter.restore();
}

RaisedPanel::RaisedPanel(QWidget *parent)
    : QWidget(parent)
    , m_colour(Theme::instance().palette.white)
    , m_radius(Theme::kPanelRadius)
    , m_decoration(new BoxDecoration(this))
{
    m_decoration->setElevation(3);
    m_decoration->setRadius(m_radius);
    markSurface(this);
    updateMargins();
}

void RaisedPanel::setColour(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
}

void RaisedPanel::setRadius(int radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    m_decoration->setRadius(radius);
    update();
}

void RaisedPanel::setNoPadding(bool noPadding)
{
    if (m_noPadding == noPadding)
        return;
    m_noPadding = noPadding;
    updateMargins();
}

void RaisedPanel::setPanelWidth(int width)
{
    if (width > 0)
        setFixedWidth(width);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
}

void RaisedPanel::setElevation(int level)
{
    m_decoration->setElevation(level);
}

QVBoxLayout *RaisedPanel::column(int spacing)
{
    if (auto *existing = qobject_cast<QVBoxLayout *>(QWidget::layout()))
        return existing;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void RaisedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRaisedBox(painter, rect(), m_radius, m_colour);
}

void RaisedPanel::updateMargins()
{
    const int pad = m_noPadding ? 0 : Theme::kPanelPadding;
    setContentsMargins(pad, pad, pad, pad + Theme::kLipHeight);
}

} // namespace lumivo::ui
