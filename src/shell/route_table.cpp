#include "route_table.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumivo::shell {

const QList<RouteDef> &routeTable()
{
    using enum Guard;
    static const QList<RouteDef> table{
        {QStringLiteral("/"), {SignedOutOnly}},
        {QStringLiteral("/profile"), {}},
        {QStringLiteral("/contact"), {}},
        {QStringLiteral("/students"), {SignedOutOnly}},
        {QStringLiteral("/students/add"), {SignedOutOnly, OfflineNotice}},
        {QStringLiteral("/students/forgot"), {SignedOutOnly, OfflineNotice}},
        {QStringLiteral("/teacher/login"), {SignedOutOnly}},
        {QStringLiteral("/teacher/exam"), {SignedOutOnly}},
        {QStringLiteral("/graduated/auth"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/login"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/forgot"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/forgot/confirm"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/register"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/register/confirm"), {OfflineNotice, SignedOutOnly}},
        {QStringLiteral("/graduated/notifications"), {SignedInOnly, OfflineNotice}},
        {QStringLiteral("/graduated/help"), {SignedInOnly}},
        {QStringLiteral("/exercises"), {SignedInOnly}},
        {QStringLiteral("/exercises/exam"), {SignedInOnly}},
        {QStringLiteral("/exercises/main/:mainExerciseKey"), {SignedInOnly}},
        {QStringLiteral("/exercises/main/:mainExerciseKey/settings"), {SignedInOnly}},
        {QStringLiteral("/exercises/main/:mainExerciseKey/exercise"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/detail/:exerciseKey"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/:nailExerciseKey/parts"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/:nailExerciseKey"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/:nailExerciseKey/parts/:part"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/:nailExerciseKey/exercise"), {SignedInOnly}},
        {QStringLiteral("/exercises/nail/:nailExerciseKey/parts/:part/exercise"), {SignedInOnly}},
    };
    return table;
}

static QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::optional<RouteMatch> matchRoute(const QString &path)
{
    QString clean = path;
    const qsizetype cut = clean.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        clean.truncate(cut);
    const QStringList segments = segmentsOf(clean);
    // Static segments win over parameters ("/exercises/nail/detail/x" is the detail page).
    std::optional<RouteMatch> best;
    int bestStatic = -1;
    for (const RouteDef &route : routeTable()) {
        const QStringList pattern = segmentsOf(route.pattern);
        if (pattern.size() != segments.size())
            continue;
        RouteMatch match{route.pattern, {}, route.guards};
        int staticCount = 0;
        bool ok = true;
        for (qsizetype i = 0; i < pattern.size() && ok; ++i) {
            if (pattern[i].startsWith(QLatin1Char(':'))) {
                match.params.insert(pattern[i].mid(1), segments[i]);
            } else if (pattern[i] == segments[i]) {
                ++staticCount;
            } else {
                ok = false;
            }
        }
        if (ok && staticCount > bestStatic) {
            best = match;
            bestStatic = staticCount;
        }
    }
    return best;
}

QString resolvePath(const QString &current, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target;
    QStringList segments = segmentsOf(current);
    for (const QString &part : segmentsOf(target)) {
        if (part == QLatin1String("..")) {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (part != QLatin1String(".")) {
            segments.append(part);
        }
    }
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

GuardOutcome evaluateGuards(const QList<Guard> &guards, bool signedIn, bool online)
{
    for (Guard guard : guards) {
        switch (guard) {
        case Guard::SignedInOnly:
            if (!signedIn)
                return {GuardOutcome::Redirect, QStringLiteral("/")};
            break;
        case Guard::SignedOutOnly:
            if (signedIn)
                return {GuardOutcome::Redirect, QStringLiteral("/exercises")};
            break;
        case Guard::OfflineNotice:
            if (!online)
                return {GuardOutcome::Offline, {}};
            break;
        }
    }
    return {};
}

} // namespace lumivo::shell
