#include "key_dispatcher.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace lumivo::ui {

KeyDispatcher &KeyDispatcher::instance()
{
    static KeyDispatcher *dispatcher = [] {
        auto *created = new KeyDispatcher;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            created->setParent(app);
            app->installEventFilter(created);
        }
        return created;
    }();
    return *dispatcher;
}

KeyDispatcher::KeyDispatcher() = default;

int KeyDispatcher::add(QObject *owner, int priority, Handler handler)
{
    Q_ASSERT(owner);
    const int id = m_nextId++;
    qsizetype at = 0;
    while (at < m_entries.size() && m_entries.at(at).priority > priority)
        ++at;
    m_entries.insert(at, Entry{id, priority, owner, std::move(handler)});
    const bool watched = std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) {
        return e.owner == owner && e.id != id;
    });
    if (!watched)
        connect(owner, &QObject::destroyed, this, &KeyDispatcher::removeOwner);
    return id;
}

void KeyDispatcher::remove(int id)
{
    m_entries.removeIf([id](const Entry &e) { return e.id == id; });
}

void KeyDispatcher::removeOwner(QObject *owner)
{
    m_entries.removeIf([owner](const Entry &e) { return e.owner == owner; });
}

bool KeyDispatcher::dispatch(QKeyEvent *event)
{
    // Handlers may add or remove handlers: walk a snapshot of ids.
    QList<int> ids;
    ids.reserve(m_entries.size());
    for (const Entry &e : std::as_const(m_entries))
        ids.append(e.id);
    for (int id : std::as_const(ids)) {
        auto it = std::find_if(
            m_entries.cbegin(), m_entries.cend(), [id](const Entry &e) { return e.id == id; });
        if (it == m_entries.cend())
            continue;
        const Handler handler = it->handler;
        if (handler(event)) {
            event->accept();
            return true;
        }
    }
    return false;
}

bool KeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || m_bypass)
        return false;
    // A key press travels from the focus widget up to its parents as the same event; only
    // its first widget stop is dispatched. A new press (which may reuse the address of the
    // last one) always starts at the window's focus widget, or at the window without one.
    if (event == m_lastEvent && m_lastReceiver) {
        auto *previous = qobject_cast<QWidget *>(m_lastReceiver.data());
        auto *widget = static_cast<QWidget *>(watched);
        QWidget *start = widget->window()->focusWidget();
        const bool newPress = widget == (start ? start : widget->window());
        if (!newPress && previous && widget != previous && widget->isAncestorOf(previous)) {
            m_lastReceiver = watched;
            return false;
        }
    }
    m_lastEvent = event;
    m_lastReceiver = watched;
    return dispatch(static_cast<QKeyEvent *>(event));
}

} // namespace lumivo::ui
