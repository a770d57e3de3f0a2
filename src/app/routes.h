#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivo::app {

enum class Guard { SignedInOnly, SignedOutOnly, OfflineNotice };

// One path of the application and the guards in front of its page (from the outside in).
struct Route
{
    QString pattern; // "/exercises/main/:mainExerciseKey"
    QList<Guard> guards;

    // The path of a route without parameters.
    QString path() const;
    // The path with its ":name" segments filled in order.
    QString pathWith(const QStringList &values) const;
};

// Every route of the application. Pages are registered against these (PageRegistry); a path
// that matches none of them, or a route without a page, shows the not-found page.
namespace routes {
extern const Route home;
extern const Route profile;
extern const Route contact;
extern const Route students;
extern const Route addStudent;
extern const Route studentForgot;
extern const Route teacherLogin;
extern const Route teacherExam;
extern const Route proAuth;
extern const Route proLogin;
extern const Route proForgot;
extern const Route proForgotConfirm;
extern const Route proRegister;
extern const Route proRegisterConfirm;
extern const Route proNotifications;
extern const Route proHelp;
extern const Route exercises;
extern const Route exercisesExam;
extern const Route mainExercise;
extern const Route mainExerciseSettings;
extern const Route mainExerciseRun;
extern const Route mainExerciseFormats;
extern const Route pegs;
extern const Route pegGroup;
extern const Route pegParts;
extern const Route pegTable;
extern const Route pegPart;
extern const Route weakPegs;
extern const Route pegDrill;
extern const Route pegPartDrill;
extern const Route progress;
extern const Route exerciseProgress;

const QList<const Route *> &all();
} // namespace routes

struct RouteMatch
{
    QString pattern;
    QHash<QString, QString> params;
    QList<Guard> guards;
};

// Exact matching by segments; ":name" matches one non-empty segment; static segments win
// over parameters.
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

} // namespace lumivo::app
