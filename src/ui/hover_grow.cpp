#include "hover_grow.h"

#include "decoration.h"
#include "metrics.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace lumivo::ui {

namespace {

// The lens is drawn on the window, or inside the scrolled content when the target scrolls,
// so that it moves and clips with it.
QWidget *lensHost(QWidget *target)
{
    for (QWidget *w = target->parentWidget(); w; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        auto *area = parent ? qobject_cast<QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
        if (area && area->viewport() == parent)
            return w;
        if (w->isWindow())
            return w;
    }
    return target->window();
}

} // namespace

// Paints the target grown about its centre, with its decoration, on the target's window.
class HoverLens : public QWidget
{
public:
    HoverLens(HoverGrow *grow, QWidget *window) : QWidget(window), m_grow(grow)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void place()
    {
        QWidget *target = m_grow->m_target;
        const BoxDecoration *decoration = BoxDecoration::of(target);
        const int reach = decoration ? decoration->reach() : 0;
        const qreal scale = m_grow->m_scale;
        const QRectF box(target->mapTo(parentWidget(), QPoint(0, 0)), QSizeF(target->size()));
        const QPointF c = box.center();
        const QSizeF grown = (box.size() + QSizeF(2 * reach, 2 * reach)) * scale;
        setGeometry(QRectF(c.x() - grown.width() / 2,
                           c.y() - grown.height() / 2,
                           grown.width(),
                           grown.height())
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1));
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QWidget *target = m_grow->m_target;
        const qreal scale = m_grow->m_scale;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPointF centre
            = QRectF(target->mapTo(parentWidget(), QPoint(0, 0)) - pos(), QSizeF(target->size()))
                  .center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-QPointF(target->width(), target->height()) / 2);
        if (const BoxDecoration *decoration = BoxDecoration::of(target))
            decoration->paint(painter, QRectF(target->rect()) - decoration->boxMargins());
        // The target renders itself at the grown size, so text and pictures stay sharp.
        const qreal dpr = devicePixelRatioF();
        QPixmap grown((QSizeF(target->size()) * scale * dpr).toSize());
        grown.setDevicePixelRatio(dpr);
        grown.fill(Qt::transparent);
        {
            QPainter offscreen(&grown);
            offscreen.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                                     | QPainter::TextAntialiasing);
            offscreen.scale(scale, scale);
            target->render(&offscreen, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        painter.resetTransform();
        const QSizeF size = QSizeF(target->size()) * scale;
        painter.drawPixmap(QRectF(centre - QPointF(size.width(), size.height()) / 2, size),
                           grown,
                           QRectF(QPointF(0, 0), QSizeF(grown.size())));
    }

private:
    HoverGrow *m_grow;
};

HoverGrow::HoverGrow(QWidget *target)
    : QObject(target), m_target(target), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(metrics::kHoverDurationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setScale(value.toReal());
    });
    target->setAttribute(Qt::WA_Hover);
    target->installEventFilter(this);
}

HoverGrow::~HoverGrow()
{
    delete m_lens.data();
}

void HoverGrow::setHovered(bool hovered, bool animated)
{
    m_hovered = hovered;
    const qreal goal = hovered ? metrics::kHoverScale : 1.0;
    m_animation->stop();
    if (!animated) {
        setScale(goal);
        return;
    }
    m_animation->setStartValue(m_scale);
    m_animation->setEndValue(goal);
    m_animation->start();
}

void HoverGrow::refresh()
{
    if (m_lens && m_lens->isVisible())
        m_lens->update();
}

void HoverGrow::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        setHovered(false, false);
}

void HoverGrow::setScale(qreal scale)
{
    m_scale = scale;
    const bool grown = scale > 1.0 + 1e-3;
    BoxDecoration *decoration = BoxDecoration::of(m_target);
    if (!grown) {
        if (m_lens)
            m_lens->hide();
        if (decoration)
            decoration->setSuppressed(false);
        return;
    }
    QWidget *host = lensHost(m_target);
    if (!m_lens || m_lens->parentWidget() != host) {
        delete m_lens.data();
        m_lens = new HoverLens(this, host);
    }
    if (decoration)
        decoration->setSuppressed(true); // the lens paints the grown shadow
    m_lens->place();
    m_lens->show();
}

bool HoverGrow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        if (m_enabled)
            setHovered(true);
        break;
    case QEvent::Leave:
        setHovered(false);
        break;
    case QEvent::Hide:
        setHovered(false, false);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A page lays its widgets out after showing them: one that was under the pointer at
        // first may have moved from under it with no Leave to tell.
        if (m_hovered && !m_target->rect().contains(m_target->mapFromGlobal(QCursor::pos()))) {
            setHovered(false, false);
            break;
        }
        if (m_lens && m_lens->isVisible())
            m_lens->place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumivo::ui
