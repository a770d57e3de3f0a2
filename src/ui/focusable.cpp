#include "focusable.h"

#include "decoration.h"
#include "hover_grow.h"
#include "metrics.h"
#include "theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace lumivo::ui {

namespace {

const char *const kFocusableName = "lumivoFocusable";

// Remembers whether the user last pressed a key or a mouse button, application-wide.
class InputTracker : public QObject
{
public:
    static InputTracker &instance()
    {
        static InputTracker *tracker = [] {
            auto *t = new InputTracker;
            if (qApp) {
                t->setParent(qApp);
                qApp->installEventFilter(t);
            }
            return t;
        }();
        return *tracker;
    }
    bool keyboard = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            keyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            keyboard = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool keyboardReason(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::MouseFocusReason:
        return false;
    default:
        return InputTracker::instance().keyboard;
    }
}

class Focusable : public QObject
{
public:
    Focusable(QWidget *target, std::function<void()> activate)
        : QObject(target), m_target(target), m_activate(std::move(activate))
    {
        setObjectName(QLatin1String(kFocusableName));
        target->installEventFilter(this);
    }

    // A widget that is shown focused but has nothing to activate leaves Enter to the page.
    bool takesEnter() const
    {
        return m_activate || qobject_cast<QAbstractButton *>(m_target) != nullptr;
    }

    bool ringShown() const
    {
        const BoxDecoration *decoration = BoxDecoration::of(m_target);
        return m_shown && decoration;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            setShown(keyboardReason(static_cast<QFocusEvent *>(event)->reason()));
            break;
        case QEvent::FocusOut:
            setShown(false);
            break;
        case QEvent::Hide:
            setShown(false);
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return key(static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    void setShown(bool shown)
    {
        m_shown = shown;
        if (BoxDecoration *decoration = BoxDecoration::of(m_target))
            decoration->setRingVisible(shown);
        // A control shown grown under the pointer draws its ring in the grown picture too.
        if (auto *grow = m_target->findChild<HoverGrow *>(QString(), Qt::FindDirectChildrenOnly))
            grow->refresh();
    }

    bool key(QKeyEvent *event)
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool space = event->key() == Qt::Key_Space;
        if ((!enter && !space) || event->modifiers() & ~Qt::KeypadModifier || !takesEnter())
            return false;
        // A key that activates shows where the focus is, whatever moved it there.
        if (event->type() == QEvent::KeyPress && !m_shown)
            setShown(true);
        auto *button = qobject_cast<QAbstractButton *>(m_target);
        if (button && !m_activate) {
            if (space)
                return false; // the button's own Space
            // Enter does what Space does, through the button's own handling.
            QKeyEvent asSpace(event->type(),
                              Qt::Key_Space,
                              Qt::NoModifier,
                              QStringLiteral(" "),
                              event->isAutoRepeat());
            QCoreApplication::sendEvent(button, &asSpace);
            return true;
        }
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat() && m_activate
            && m_target->isEnabled())
            m_activate();
        return true;
    }

    QWidget *m_target;
    std::function<void()> m_activate;
    bool m_shown = false;
};

Focusable *focusableOf(const QWidget *widget)
{
    return widget ? widget->findChild<Focusable *>(QLatin1String(kFocusableName),
                                                   Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void makeFocusable(QWidget *widget,
                   qreal radius,
                   std::function<void()> activate,
                   const QMarginsF &boxMargins)
{
    InputTracker::instance();
    if (!(widget->focusPolicy() & Qt::TabFocus))
        widget->setFocusPolicy(Qt::TabFocus);
    BoxDecoration *decoration = BoxDecoration::of(widget);
    if (!decoration) {
        decoration = new BoxDecoration(widget);
        decoration->setRadius(radius);
        decoration->setBoxMargins(boxMargins);
    }
    decoration->setRing(
        metrics::kKeyboardRingWidth, Theme::instance().palette.focus, metrics::kKeyboardRingGap);
    if (Focusable *old = focusableOf(widget))
        delete old;
    new Focusable(widget, std::move(activate));
}

bool showsFocusRing(const QWidget *widget)
{
    const Focusable *focusable = focusableOf(widget);
    return focusable && focusable->ringShown();
}

void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius)
{
    paintRing(painter,
              box,
              radius,
              metrics::kKeyboardRingWidth,
              metrics::kKeyboardRingGap,
              Theme::instance().palette.focus);
}

bool isKeyboardFocus(Qt::FocusReason reason)
{
    return keyboardReason(reason);
}

QList<QWidget *> focusChainWithin(const QWidget *root)
{
    QList<QWidget *> chain;
    for (QWidget *next = root->nextInFocusChain(); next && next != root;
         next = next->nextInFocusChain()) {
        if (root->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus)
            && next->isVisibleTo(root) && next->isEnabled())
            chain.append(next);
    }
    return chain;
}

bool cycleFocusWithin(QWidget *root, bool next)
{
    const QList<QWidget *> chain = focusChainWithin(root);
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool focusTakesEnter()
{
    const Focusable *focusable = focusableOf(QApplication::focusWidget());
    return focusable && focusable->takesEnter();
}

bool isKeyboardControl(const QWidget *widget)
{
    return focusableOf(widget) != nullptr;
}

bool lastInputWasKeyboard()
{
    return InputTracker::instance().keyboard;
}

} // namespace lumivo::ui
