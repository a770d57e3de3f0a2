#include "select_box.h"

#include "accessibility.h"
#include "focusable.h"
#include "icons.h"
#include "metrics.h"
#include "select_geometry.h"
#include "select_popup.h"
#include "text_painter.h"
#include "theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace lumivo::ui {

using namespace metrics;

SelectBox::SelectBox(QWidget *parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    // As wide as the widest option asks, never under 120 px; a row with less room may
    // narrow it down to that, and only then is the value cut.
    setFixedHeight(kSelectHeight);
    setMinimumWidth(kSelectWidth);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    makeFocusable(this, kSelectRadius, [this] { openPopup(); });
    m_animation->setDuration(kSelectAnimMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
}

SelectBox::~SelectBox()
{
    delete m_popup.data();
}

void SelectBox::setOptions(const QList<SelectOption> &options)
{
    m_options = options;
    if (m_current >= m_options.size())
        m_current = m_options.isEmpty() ? -1 : 0;
    closePopup();
    updateGeometry();
    update();
}

void SelectBox::setCurrentIndex(int index)
{
    if (index < -1 || index >= m_options.size() || index == m_current)
        return;
    m_current = index;
    update();
    announceValue(this);
    Q_EMIT currentIndexChanged(index);
}

QVariant SelectBox::currentValue() const
{
    return m_current >= 0 ? m_options.at(m_current).value : QVariant();
}

void SelectBox::setCurrentValue(const QVariant &value)
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == value) {
            setCurrentIndex(i);
            return;
        }
    }
}

SelectPopup *SelectBox::popup() const
{
    return m_popup;
}

bool SelectBox::isPopupOpen() const
{
    return m_popup && m_popup->isVisible();
}

void SelectBox::openPopup()
{
    if (isPopupOpen() || m_options.isEmpty() || !isEnabled())
        return;
    if (!m_popup)
        m_popup = new SelectPopup(this);
    m_popup->open();
    animateTo(m_hover, 1);
}

void SelectBox::closePopup()
{
    if (!isPopupOpen())
        return;
    m_popup->hide();
    animateTo(m_hover, 0);
}

void SelectBox::choose(int index)
{
    closePopup();
    setFocus(Qt::PopupFocusReason);
    if (index < 0 || index >= m_options.size())
        return;
    setCurrentIndex(index);
    Q_EMIT activated(m_options.at(index).value);
}

void SelectBox::animateTo(qreal hover, qreal open)
{
    const qreal fromHover = m_hover;
    const qreal fromOpen = m_open;
    m_animation->stop();
    m_animation->disconnect(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant &v) {
        const qreal t = v.toReal();
        m_hover = fromHover + (hover - fromHover) * t;
        m_open = fromOpen + (open - fromOpen) * t;
        update();
    });
    m_animation->start();
}

QSize SelectBox::sizeHint() const
{
    int widest = 0;
    for (const SelectOption &option : m_options)
        widest = std::max(widest, textSizeHint(TextStyle::Body1, option.label).width());
    return {selectBoxWidth(widest), kSelectHeight};
}

QSize SelectBox::minimumSizeHint() const
{
    return {kSelectWidth, kSelectHeight};
}

void SelectBox::paintEvent(QPaintEvent *)
{
    const Palette &palette = Theme::instance().palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor tint = palette.hoverTint;
    tint.setAlphaF(tint.alphaF() * float(m_hover));
    painter.setPen(QPen(palette.grey200, 1));
    painter.setBrush(tint);
    painter.drawRoundedRect(box, kSelectRadius - 0.5, kSelectRadius - 0.5);

    const QColor ink = isEnabled() ? palette.text : palette.disabled;
    if (m_current >= 0) {
        TextOptions options;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        options.elide = true;
        paintText(painter,
                  QRectF(kSelectPadH, 0, selectValueWidth(width()), height()),
                  TextStyle::Body1,
                  m_options.at(m_current).label,
                  ink,
                  options);
    }
    const QRectF chevron(width() - kSelectPadH - kSelectChevron,
                         (height() - kSelectChevron) / 2.0,
                         kSelectChevron,
                         kSelectChevron);
    painter.save();
    painter.translate(chevron.center());
    painter.rotate(180 * m_open);
    paintIcon(painter, IconKind::ChevronDown, chevron.translated(-chevron.center()), ink);
    painter.restore();
}

void SelectBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    if (isPopupOpen())
        closePopup();
    else
        openPopup();
}

void SelectBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
    case Qt::Key_Up:
        openPopup();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SelectBox::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    animateTo(1, m_open >= 0.5 || isPopupOpen() ? 1 : 0);
    QWidget::enterEvent(event);
}

void SelectBox::leaveEvent(QEvent *event)
{
    m_hovered = false;
    animateTo(0, isPopupOpen() ? 1 : 0);
    QWidget::leaveEvent(event);
}

} // namespace lumivo::ui
