#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include "routes.h"

namespace lumivo::app {

// One entry of the window's own history: a path and the state carried to it.
struct Location
{
    QString path;
    QJsonObject state;
    quint64 serial = 0; // tells two visits of the same path apart
};

// The navigation history of the window. It starts empty at "/" on every start.
class Router : public QObject
{
    Q_OBJECT
public:
    explicit Router(QObject *parent = nullptr);

    const Location &location() const { return m_history.at(m_index); }
    QString path() const { return location().path; }

    // Relative paths are resolved against the current path.
    void navigate(const QString &path, const QJsonObject &state = {}, bool replace = false);
    void replace(const QString &path, const QJsonObject &state = {}) { navigate(path, state, true); }
    // A route without parameters.
    void navigate(const Route &route, const QJsonObject &state = {}) { navigate(route.path(), state); }
    void replace(const Route &route, const QJsonObject &state = {}) { replace(route.path(), state); }
    // One entry back; nothing happens at the first entry.
    void back();
    bool canGoBack() const { return m_index > 0; }
    int historySize() const { return int(m_history.size()); }

Q_SIGNALS:
    void locationChanged();

private:
    QList<Location> m_history;
    qsizetype m_index = 0;
    quint64 m_nextSerial = 1;
};

} // namespace lumivo::app
