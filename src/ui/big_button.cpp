#include "big_button.h"

#include "decoration.h"
#include "focusable.h"
#include "icons.h"
#include "metrics.h"
#include "raised_panel.h"
#include "spin_driver.h"
#include "text_painter.h"
#include "theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace lumivo::ui {

using namespace metrics;

BigButton::BigButton(const QString &title, QWidget *parent)
    : QAbstractButton(parent)
    , m_colour(Theme::instance().palette.secondaryMain)
    , m_spin(new SpinDriver(this))
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *decoration = new BoxDecoration(this);
    decoration->setElevation(2);
    decoration->setRadius(kBigButtonRadius);
    makeFocusable(this, kBigButtonRadius);
}

void BigButton::setColour(const QColor &colour)
{
    if (m_colour == colour)
        return;
    m_colour = colour;
    update();
}

void BigButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy)
        setDown(false);
    m_spin->setRunning(busy);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    updateGeometry();
    update();
}

void BigButton::setProgress(std::optional<int> percent)
{
    if (m_progress == percent)
        return;
    m_progress = percent;
    if (m_busy) {
        updateGeometry();
        update();
    }
}

QString BigButton::busyText() const
{
    return m_progress ? QString::number(*m_progress) + QLatin1Char('%') : QString();
}

QSize BigButton::sizeHint() const
{
    // The button keeps the height of its title while busy, so a page never jumps when an
    // action starts; the larger spinner sits inside the padding.
    const QSize title = textSizeHint(TextStyle::Button, text());
    int contentWidth = title.width();
    if (m_busy) {
        const int icon = kIconSize * kBigButtonBusyIconScale;
        const QString busy = busyText();
        const int busyWidth
            = icon
              + (busy.isEmpty() ? 0 : textSizeHint(TextStyle::Button, busy).width() + kBusyGap);
        contentWidth = std::max(contentWidth, busyWidth);
    }
    const int lineBox = qCeil(lineHeight(TextStyle::Button));
    return {contentWidth + 2 * kBigButtonPadSide,
            kBigButtonPadTop + lineBox + kBigButtonPadBottom + Theme::kLipHeight};
}

void BigButton::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    QColor fill = m_colour;
    if (!isEnabled())
        fill = fill.lighter(kDisabledLighterPercent);
    paintRaisedBox(painter, rect(), kBigButtonRadius, fill);

    const QRectF content = QRectF(rect()).adjusted(kBigButtonPadSide,
                                                   kBigButtonPadTop,
                                                   -kBigButtonPadSide,
                                                   -(kBigButtonPadBottom + Theme::kLipHeight));
    if (!m_busy) {
        TextOptions options;
        options.alignment = Qt::AlignCenter;
        paintText(painter, content, TextStyle::Button, text(), palette.white, options);
        return;
    }

    const int icon = kIconSize * kBigButtonBusyIconScale;
    const QString busy = busyText();
    const qreal textWidth = busy.isEmpty() ? 0 : textSize(TextStyle::Button, busy).width();
    const qreal total = textWidth + (busy.isEmpty() ? 0 : kBusyGap) + icon;
    qreal x = content.center().x() - total / 2;
    if (!busy.isEmpty()) {
        TextOptions options;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        paintText(painter,
                  QRectF(x, content.top(), textWidth + 1, content.height()),
                  TextStyle::Button,
                  busy,
                  palette.white,
                  options);
        x += textWidth + kBusyGap;
    }
    const QRectF iconBox(x, content.center().y() - icon / 2.0, icon, icon);
    painter.save();
    painter.translate(iconBox.center());
    painter.rotate(spinAngle(m_spin->elapsedMs(), kNotchPeriodMs));
    paintIcon(painter, IconKind::CircleNotch, iconBox.translated(-iconBox.center()), palette.white);
    painter.restore();
}

void BigButton::mousePressEvent(QMouseEvent *event)
{
    if (m_busy) {
        event->accept(); // a busy button swallows the click
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void BigButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_busy) {
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void BigButton::keyPressEvent(QKeyEvent *event)
{
    if (m_busy
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BigButton::keyReleaseEvent(QKeyEvent *event)
{
    if (m_busy && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(event);
}

bool BigButton::hitButton(const QPoint &pos) const
{
    return !m_busy && QAbstractButton::hitButton(pos);
}

void BigButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace lumivo::ui
