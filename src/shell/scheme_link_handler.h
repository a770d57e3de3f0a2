#pragma once

#include <QObject>
#include <QString>

namespace lumivo::shell {

class Application;

// Opens the sign-in page for a com.lumivo.memory:// link: the one the program was started
// with, or one a later start handed over. The window comes to the front first; while someone
// is signed in, that is all.
class SchemeLinkHandler : public QObject
{
    Q_OBJECT
public:
    explicit SchemeLinkHandler(Application &app, QObject *parent = nullptr);

    // Handles the link now, or holds it until the window shows its pages and the stored
    // state is back (a link at start). An empty text does nothing.
    void deliver(const QString &payload);
    // The window exists: a link held until now is handled, once.
    void windowReady();

private:
    void handle(const QString &payload);
    void bringWindowToFront();

    Application &m_app;
    bool m_ready = false;
    QString m_held;
};

} // namespace lumivo::shell
