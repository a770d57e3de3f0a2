#include "styled_label.h"

#include <QPainter>
#include <QtMath>

namespace lumivo::ui {

StyledLabel::StyledLabel(TextStyle style, const QString &text, QWidget *parent)
    : QWidget(parent), m_style(style), m_text(text), m_colour(Theme::instance().palette.text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StyledLabel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    changed();
}

void StyledLabel::setTextStyle(TextStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    changed();
}

void StyledLabel::setColour(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
}

void StyledLabel::setAlignment(Qt::Alignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
}

void StyledLabel::setWordWrap(bool wrap)
{
    if (m_wrap == wrap)
        return;
    m_wrap = wrap;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wrap);
    // A wrapped text is as tall as its lines need: a fixed policy would cap it at one line.
    policy.setVerticalPolicy(wrap ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    setSizePolicy(policy);
    changed();
}

void StyledLabel::setElide(bool elide)
{
    if (m_elide == elide)
        return;
    m_elide = elide;
    changed();
}

QSize StyledLabel::sizeHint() const
{
    const QSize natural = textSizeHint(m_style, m_text);
    const int lineBox = qCeil(lineHeight(m_style));
    const QMargins m = contentsMargins();
    return QSize(natural.width(), std::max(natural.height(), lineBox)).grownBy(m);
}

QSize StyledLabel::minimumSizeHint() const
{
    if (m_wrap || m_elide)
        return QSize(0, qCeil(lineHeight(m_style))).grownBy(contentsMargins());
    return sizeHint();
}

int StyledLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = std::max(0, width - m.left() - m.right());
    return std::max(textSizeHint(m_style, m_text, inner).height(), qCeil(lineHeight(m_style)))
           + m.top() + m.bottom();
}

void StyledLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TextOptions options;
    options.alignment = m_alignment;
    options.wrap = m_wrap;
    options.elide = m_elide;
    paintText(painter, contentsRect(), m_style, m_text, m_colour, options);
}

void StyledLabel::changed()
{
    updateGeometry();
    update();
}

} // namespace lumivo::ui
