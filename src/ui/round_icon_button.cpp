#include "round_icon_button.h"

#include "decoration.h"
#include "focusable.h"
#include "metrics.h"
#include "theme.h"

#include <QPainter>

namespace lumivo::ui {

RoundIconButton::RoundIconButton(IconKind icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_diameter(Theme::kRoundButtonSize)
    , m_iconSize(metrics::kRoundIconSize)
    , m_background(Theme::instance().palette.white)
    , m_iconColour(Theme::instance().palette.primaryMain)
    , m_decoration(new BoxDecoration(this))
{
    m_decoration->setRadius(m_diameter / 2.0);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(m_diameter, m_diameter);
    makeFocusable(this, m_diameter / 2.0);
}

void RoundIconButton::setIcon(IconKind icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void RoundIconButton::setDiameter(int diameter)
{
    if (m_diameter == diameter)
        return;
    m_diameter = diameter;
    setFixedSize(diameter, diameter);
    m_decoration->setRadius(diameter / 2.0);
    update();
}

void RoundIconButton::setColours(const QColor &background, const QColor &iconColour)
{
    if (m_background == background && m_iconColour == iconColour)
        return;
    m_background = background;
    m_iconColour = iconColour;
    update();
}

void RoundIconButton::setBorderColour(std::optional<QColor> colour)
{
    if (m_border == colour)
        return;
    m_border = colour;
    update();
}

void RoundIconButton::setShadow(bool shadow)
{
    m_decoration->setElevation(shadow ? 3 : 0);
}

void RoundIconButton::setIconSize(int px)
{
    if (m_iconSize == px)
        return;
    m_iconSize = px;
    update();
}

void RoundIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_border) {
        painter.setPen(QPen(*m_border, 1));
        painter.setBrush(m_background);
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawEllipse(rect());
    }
    if (isDown()) {
        painter.setBrush(Theme::instance().palette.hoverTint);
        painter.drawEllipse(rect());
    }
    const QRectF icon(width() / 2.0 - m_iconSize / 2.0,
                      height() / 2.0 - m_iconSize / 2.0,
                      m_iconSize,
                      m_iconSize);
    paintIcon(painter, m_icon, icon, m_iconColour);
}

} // namespace lumivo::ui
