#include "decoration.h"

#include "shadow_painter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace lumivo::ui {

namespace {

const char *const kSurfaceProperty = "lumivoSurface";

// The ancestor that hosts the underlay of `target`.
QWidget *surfaceFor(QWidget *target)
{
    QWidget *widget = target->parentWidget();
    while (widget) {
        if (widget->isWindow() || isSurface(widget) || widget->autoFillBackground())
            return widget;
        QWidget *parent = widget->parentWidget();
        // The widget scrolled inside a scroll area: the underlay must scroll with it.
        if (parent && parent->parentWidget()) {
            auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget());
            if (area && area->viewport() == parent)
                return widget;
        }
        widget = parent;
    }
    return nullptr;
}

} // namespace

class DecorationUnderlay : public QWidget
{
public:
    DecorationUnderlay(BoxDecoration *decoration, QWidget *host)
        : QWidget(host), m_decoration(decoration)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_decoration)
            return;
        QPainter painter(this);
        const int reach = m_decoration->reach();
        const QRectF box
            = QRectF(rect()).adjusted(reach, reach, -reach, -reach) - m_decoration->boxMargins();
        m_decoration->paint(painter, box);
    }

private:
    QPointer<BoxDecoration> m_decoration;
};

void markSurface(QWidget *widget)
{
    widget->setProperty(kSurfaceProperty, true);
    // Controls placed in it before it was marked have their underlays on an ancestor, where
    // the widget's own ground would cover them: they move onto it.
    for (BoxDecoration *decoration : widget->findChildren<BoxDecoration *>()) {
        if (decoration->target() != widget)
            decoration->rebuild();
    }
}

bool isSurface(const QWidget *widget)
{
    return widget->property(kSurfaceProperty).toBool();
}

BoxDecoration::BoxDecoration(QWidget *target) : QObject(target), m_target(target)
{
    setObjectName(QStringLiteral("lumivoBoxDecoration"));
    rebuild();
}

BoxDecoration::~BoxDecoration()
{
    delete m_underlay.data();
}

BoxDecoration *BoxDecoration::of(const QWidget *widget)
{
    return widget ? widget->findChild<BoxDecoration *>(QStringLiteral("lumivoBoxDecoration"),
                                                       Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void BoxDecoration::setElevation(int level)
{
    if (m_level == level)
        return;
    m_level = level;
    sync();
}

void BoxDecoration::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    if (m_underlay)
        m_underlay->update();
}

void BoxDecoration::setBoxMargins(const QMarginsF &margins)
{
    if (m_boxMargins == margins)
        return;
    m_boxMargins = margins;
    if (m_underlay)
        m_underlay->update();
}

void BoxDecoration::setRing(int width, const QColor &colour, int gap)
{
    m_ringWidth = width;
    m_ringGap = gap;
    m_ringColour = colour;
    sync();
}

void BoxDecoration::setRingVisible(bool visible)
{
    if (m_ringVisible == visible)
        return;
    m_ringVisible = visible;
    sync();
    if (m_underlay)
        m_underlay->update();
}

void BoxDecoration::setSuppressed(bool suppressed)
{
    if (m_suppressed == suppressed)
        return;
    m_suppressed = suppressed;
    sync();
}

int BoxDecoration::reach() const
{
    return std::max(m_level > 0 ? elevationMargins(m_level).left() : 0, m_ringWidth + m_ringGap);
}

void BoxDecoration::paint(QPainter &painter, const QRectF &box) const
{
    if (m_level > 0)
        paintElevation(painter, box, m_radius, m_level);
    if (m_ringVisible && m_ringWidth > 0) {
        paintRing(painter, box, m_radius, m_ringWidth, m_ringGap, m_ringColour);
    }
}

void paintRing(QPainter &painter,
               const QRectF &box,
               qreal radius,
               qreal width,
               qreal gap,
               const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal outer = width + gap;
    QPainterPath ring;
    ring.addRoundedRect(box.adjusted(-outer, -outer, outer, outer), radius + outer, radius + outer);
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(-gap, -gap, gap, gap), radius + gap, radius + gap);
    painter.fillPath(ring.subtracted(inner), colour);
    painter.restore();
}

bool BoxDecoration::wanted() const
{
    return !m_suppressed && (m_level > 0 || (m_ringVisible && m_ringWidth > 0));
}

bool BoxDecoration::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        rebuild();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        sync();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void BoxDecoration::rebuild()
{
    for (const QPointer<QWidget> &link : std::as_const(m_watched)) {
        if (link)
            link->removeEventFilter(this);
    }
    m_watched.clear();
    // Every ancestor is watched: a move or a new parent anywhere above changes where the
    // underlay belongs.
    for (QWidget *w = m_target; w; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
    QWidget *host = m_target->isWindow() ? nullptr : surfaceFor(m_target);
    m_branch = nullptr;
    for (QWidget *w = m_target; host && w && w != host; w = w->parentWidget())
        m_branch = w;
    if (!host) {
        delete m_underlay.data();
        return;
    }
    if (!m_underlay || m_underlay->parentWidget() != host) {
        delete m_underlay.data();
        m_underlay = new DecorationUnderlay(this, host);
        m_underlay->hide();
    }
    sync();
}

void BoxDecoration::sync()
{
    if (!m_underlay || !m_branch)
        return;
    QWidget *host = m_underlay->parentWidget();
    if (!wanted() || !m_target->isVisibleTo(host)) {
        m_underlay->hide();
        return;
    }
    const int r = reach();
    const QPoint origin = m_target->mapTo(host, QPoint(0, 0));
    const QRect geometry = QRect(origin, m_target->size()).adjusted(-r, -r, r, r);
    if (m_underlay->geometry() != geometry)
        m_underlay->setGeometry(geometry);
    // Just beneath the branch holding the target (restacking repaints, so only when needed).
    const QObjectList &siblings = host->children();
    const qsizetype branchIndex = siblings.indexOf(m_branch.data());
    if (branchIndex <= 0 || siblings.at(branchIndex - 1) != m_underlay.data())
        m_underlay->stackUnder(m_branch);
    if (m_underlay->isHidden())
        m_underlay->show();
}

} // namespace lumivo::ui
