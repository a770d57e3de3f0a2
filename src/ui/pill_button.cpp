#include "pill_button.h"

#include "decoration.h"
#include "focusable.h"
#include "icons.h"
#include "metrics.h"
#include "spin_driver.h"
#include "text_painter.h"
#include "theme.h"

#include <QEnterEvent>
#include <QPainter>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

PillButton::PillButton(const QString &title, Variant variant, QWidget *parent)
    : QAbstractButton(parent)
    , m_variant(variant)
    , m_paddingH(kPillPadH)
    , m_radius(kPillRadius)
    , m_spin(new SpinDriver(this))
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    makeFocusable(this, m_radius);
}

void PillButton::setVariant(Variant variant)
{
    if (m_variant == variant)
        return;
    m_variant = variant;
    update();
}

void PillButton::setColours(const QColor &fill, const QColor &text)
{
    m_variant = Variant::Contained;
    m_colours = std::make_pair(fill, text);
    update();
}

void PillButton::setShape(int paddingH, int radius)
{
    m_paddingH = paddingH;
    m_radius = radius;
    if (BoxDecoration *decoration = BoxDecoration::of(this))
        decoration->setRadius(radius);
    updateGeometry();
    update();
}

void PillButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy) {
        m_enabledBeforeBusy = isEnabled();
        setEnabled(false);
    } else {
        setEnabled(m_enabledBeforeBusy);
    }
    m_spin->setRunning(busy);
    update();
}

QSize PillButton::sizeHint() const
{
    const QSize label = textSizeHint(TextStyle::Button3, text());
    const int line = std::max(label.height(), qCeil(lineHeight(TextStyle::Button3)));
    // +2 for the 1 px border both variants reserve.
    return {label.width() + 2 * m_paddingH + 2, line + 2 * kPillPadV + 2};
}

void PillButton::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min<qreal>(m_radius, box.height() / 2);
    const bool enabled = isEnabled();

    QColor textColour;
    if (m_variant == Variant::Contained) {
        const QColor own = m_colours ? m_colours->first : palette.primaryMain;
        const QColor pressed = m_colours ? own.darker(115) : palette.primaryDark;
        QColor fill = !enabled ? withAlpha(palette.black, kDisabledFillOpacity)
                               : (m_hovered || isDown() ? pressed : own);
        painter.setPen(QPen(fill, 1));
        painter.setBrush(fill);
        textColour = !enabled ? palette.disabled : m_colours ? m_colours->second : palette.white;
    } else {
        const QColor border = enabled ? palette.primaryMain : palette.disabled;
        painter.setPen(QPen(border, 1));
        painter.setBrush(m_hovered && enabled ? palette.hoverTint : QColor(Qt::transparent));
        textColour = enabled ? palette.primaryMain : palette.disabled;
    }
    painter.drawRoundedRect(box, radius, radius);

    const QRectF content
        = QRectF(rect()).adjusted(m_paddingH + 1, kPillPadV + 1, -m_paddingH - 1, -kPillPadV - 1);
    if (m_busy) {
        const QRectF spinner(content.center().x() - kPillSpinner / 2.0,
                             content.center().y() - kPillSpinner / 2.0,
                             kPillSpinner,
                             kPillSpinner);
        paintSpinner(
            painter, spinner, textColour, kPillSpinnerThickness, spinPhase(m_spin->elapsedMs()));
        return;
    }
    TextOptions options;
    options.alignment = Qt::AlignCenter;
    paintText(painter, content, TextStyle::Button3, text(), textColour, options);
}

void PillButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PillButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PillButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace lumivo::ui
