#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace lumivo::ui {

// Window-wide key handling. Pages and dialogs that listen to the whole window register a
// handler with a priority; a key press goes to the handlers from the highest priority down
// (the newest first among equals) before any widget sees it, and a handler that returns
// true consumes it. A handler lives as long as its owner.
class KeyDispatcher : public QObject
{
    Q_OBJECT
public:
    enum Priority {
        Page = 0,
        Popup = 500, // an open popup list
        Dialog = 1000,
        Message = 2000, // the application message: above everything
    };
    using Handler = std::function<bool(QKeyEvent *)>;

    // The one dispatcher; installed on the application the first time it is asked for.
    static KeyDispatcher &instance();

    // Returns an id for remove(); the handler also goes when `owner` is destroyed.
    int add(QObject *owner, int priority, Handler handler);
    void remove(int id);
    int handlerCount() const { return int(m_entries.size()); }

    // While one lives, key presses go straight to the widgets: a modal dialog hands a key to
    // its own control without the handlers of the page beneath seeing it again.
    class Bypass
    {
    public:
        Bypass() : m_was(instance().m_bypass) { instance().m_bypass = true; }
        ~Bypass() { instance().m_bypass = m_was; }
        Bypass(const Bypass &) = delete;
        Bypass &operator=(const Bypass &) = delete;

    private:
        bool m_was;
    };

    // Offers a key press to the handlers; true when one consumed it. The application
    // filter calls this once per key press.
    bool dispatch(QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyDispatcher();
    void removeOwner(QObject *owner);

    struct Entry
    {
        int id;
        int priority;
        QObject *owner;
        Handler handler;
    };
    QList<Entry> m_entries; // ordered: highest priority first, newest first among equals
    int m_nextId = 1;
    bool m_bypass = false;
    // The key press being delivered: its propagation to parents is not dispatched again.
    const QEvent *m_lastEvent = nullptr;
    QPointer<QObject> m_lastReceiver;
};

} // namespace lumivo::ui
