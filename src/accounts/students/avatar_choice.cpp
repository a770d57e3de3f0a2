#include "avatar_choice.h"

#include "state/views.h"
#include "ui/accessibility.h"
#include "ui/focusable.h"
#include "ui/picture_view.h"

#include <QKeyEvent>

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace lumivo::accounts {

namespace {
// Read out as the place of the chosen avatar in the row ("3 / 8").
void describeChoice(QWidget *choice, int chosen, qsizetype count)
{
    ui::setAccessibleValue(choice, QStringLiteral("%1 / %2").arg(chosen + 1).arg(count));
}
} // namespace

AvatarChoice::AvatarChoice(int chosen, QWidget *parent)
    : QWidget(parent), m_chosen(chosen), m_animation(new QVariantAnimation(this))
{
    const qsizetype count = state::avatarList().size();
    for (qsizetype i = 0; i < count; ++i)
        m_scales.append(i == chosen ? 1.0 : kRestingScale);
    m_from = m_scales;
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // By keyboard the arrows choose (as a row of radio buttons does); the ring shows where.
    ui::setAccessibleRole(this, QAccessible::ComboBox);
    ui::makeFocusable(this, kSlot / 2.0);
    describeChoice(this, m_chosen, count);
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        for (qsizetype i = 0; i < m_scales.size(); ++i) {
            const qreal target = i == m_chosen ? 1.0 : kRestingScale;
            m_scales[i] = m_from[i] + (target - m_from[i]) * t;
        }
        update();
    });
}

QSize AvatarChoice::sizeHint() const
{
    return {int(state::avatarList().size()) * kSlot, kSlot};
}

QRect AvatarChoice::slotRect(int index) const
{
    return {index * kSlot, 0, kSlot, kSlot};
}

void AvatarChoice::choose(int index)
{
    if (index < 0 || index >= m_scales.size() || index == m_chosen)
        return;
    m_chosen = index;
    describeChoice(this, m_chosen, m_scales.size());
    m_from = m_scales;
    m_animation->stop();
    m_animation->start();
    Q_EMIT chosenChanged(index);
}

void AvatarChoice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto &avatars = state::avatarList();
    for (qsizetype i = 0; i < avatars.size(); ++i) {
        const QRectF slot = slotRect(int(i));
        const qreal size = kSlot * m_scales.value(i);
        const QRectF box(slot.center().x() - size / 2, slot.center().y() - size / 2, size, size);
        ui::paintPicture(painter, avatars.at(i).picture, box);
    }
}

void AvatarChoice::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < m_scales.size(); ++i) {
        if (slotRect(i).contains(at)) {
            choose(i);
            return;
        }
    }
}

void AvatarChoice::keyPressEvent(QKeyEvent *event)
{
    const int last = int(m_scales.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        choose(std::clamp(m_chosen + (event->key() == Qt::Key_Left ? -1 : 1), 0, last));
        return;
    case Qt::Key_Home:
        choose(0);
        return;
    case Qt::Key_End:
        choose(last);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace lumivo::accounts
