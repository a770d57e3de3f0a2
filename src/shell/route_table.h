#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lumivo::shell {

enum class Guard { SignedInOnly, SignedOutOnly, OfflineNotice };

struct RouteDef
{
    QString pattern;     // "/exercises/main/:mainExerciseKey"
    QList<Guard> guards; // from the outside in
};

// Every path of the application with its guards.
const QList<RouteDef> &routeTable();

struct RouteMatch
{
    QString pattern;
    QHash<QString, QString> params;
    QList<Guard> guards;
};

// Exact matching by segments; ":name" matches one non-empty segment.
std::optional<RouteMatch> matchRoute(const QString &path);

// Resolves a path against the current one: absolute paths stay, "main/x" from
// "/exercises" becomes "/exercises/main/x", ".." goes up one segment.
QString resolvePath(const QString &current, const QString &target);

// What the guards decide for a matched route.
struct GuardOutcome
{
    enum Kind { Show, Redirect, Offline } kind = Show;
    QString redirectTo;
};
GuardOutcome evaluateGuards(const QList<Guard> &guards, bool signedIn, bool online);

} // namespace lumivo::shell
