#include "routes.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumivo::app {

namespace routes {
using enum Guard;
const Route home{QStringLiteral("/"), {SignedOutOnly}};
const Route profile{QStringLiteral("/profile"), {}};
const Route contact{QStringLiteral("/contact"), {}};
const Route students{QStringLiteral("/students"), {SignedOutOnly}};
const Route addStudent{QStringLiteral("/students/add"), {SignedOutOnly, OfflineNotice}};
const Route studentForgot{QStringLiteral("/students/forgot"), {SignedOutOnly, OfflineNotice}};
const Route teacherLogin{QStringLiteral("/teacher/login"), {SignedOutOnly}};
const Route teacherExam{QStringLiteral("/teacher/exam"), {SignedOutOnly}};
const Route proAuth{QStringLiteral("/graduated/auth"), {OfflineNotice, SignedOutOnly}};
const Route proLogin{QStringLiteral("/graduated/login"), {OfflineNotice, SignedOutOnly}};
const Route proForgot{QStringLiteral("/graduated/forgot"), {OfflineNotice, SignedOutOnly}};
const Route proForgotConfirm{QStringLiteral("/graduated/forgot/confirm"),
                             {OfflineNotice, SignedOutOnly}};
const Route proRegister{QStringLiteral("/graduated/register"), {OfflineNotice, SignedOutOnly}};
const Route proRegisterConfirm{QStringLiteral("/graduated/register/confirm"),
                               {OfflineNotice, SignedOutOnly}};
const Route proNotifications{QStringLiteral("/graduated/notifications"),
                             {SignedInOnly, OfflineNotice}};
const Route proHelp{QStringLiteral("/graduated/help"), {SignedInOnly}};
const Route exercises{QStringLiteral("/exercises"), {SignedInOnly}};
const Route exercisesExam{QStringLiteral("/exercises/exam"), {SignedInOnly}};
const Route mainExercise{QStringLiteral("/exercises/main/:mainExerciseKey"), {SignedInOnly}};
const Route mainExerciseSettings{QStringLiteral("/exercises/main/:mainExerciseKey/settings"),
                                 {SignedInOnly}};
const Route mainExerciseRun{QStringLiteral("/exercises/main/:mainExerciseKey/exercise"),
                            {SignedInOnly}};
const Route mainExerciseFormats{QStringLiteral("/exercises/main/:mainExerciseKey/formats"),
                                {SignedInOnly}};
const Route pegs{QStringLiteral("/exercises/nail"), {SignedInOnly}};
const Route pegGroup{QStringLiteral("/exercises/nail/detail/:exerciseKey"), {SignedInOnly}};
const Route pegParts{QStringLiteral("/exercises/nail/:nailExerciseKey/parts"), {SignedInOnly}};
const Route pegTable{QStringLiteral("/exercises/nail/:nailExerciseKey"), {SignedInOnly}};
const Route pegPart{QStringLiteral("/exercises/nail/:nailExerciseKey/parts/:part"), {SignedInOnly}};
const Route weakPegs{QStringLiteral("/exercises/nail/weak/:pegSystem"), {SignedInOnly}};
const Route pegDrill{QStringLiteral("/exercises/nail/:nailExerciseKey/exercise"), {SignedInOnly}};
const Route pegPartDrill{QStringLiteral("/exercises/nail/:nailExerciseKey/parts/:part/exercise"),
                         {SignedInOnly}};
const Route progress{QStringLiteral("/progress"), {SignedInOnly}};
const Route exerciseProgress{QStringLiteral("/progress/:exerciseKey"), {SignedInOnly}};

const QList<const Route *> &all()
{
    static const QList<const Route *> list{
        &home,
        &profile,
        &contact,
        &students,
        &addStudent,
        &studentForgot,
        &teacherLogin,
        &teacherExam,
        &proAuth,
        &proLogin,
        &proForgot,
        &proForgotConfirm,
        &proRegister,
        &proRegisterConfirm,
        &proNotifications,
        &proHelp,
        &exercises,
        &exercisesExam,
        &mainExercise,
        &mainExerciseSettings,
        &mainExerciseRun,
        &mainExerciseFormats,
        &pegs,
        &pegGroup,
        &pegParts,
        &pegTable,
        &pegPart,
        &pegDrill,
        &pegPartDrill,
        &progress,
        &exerciseProgress,
        &weakPegs,
    };
    return list;
}
} // namespace routes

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
    for (const Route *route : routes::all()) {
        const QStringList pattern = segmentsOf(route->pattern);
        if (pattern.size() != segments.size())
            continue;
        RouteMatch match{route->pattern, {}, route->guards};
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

QString Route::path() const
{
    Q_ASSERT_X(!pattern.contains(QLatin1Char(':')), "Route::path", "the route needs values");
    return pattern;
}

QString Route::pathWith(const QStringList &values) const
{
    QStringList segments = segmentsOf(pattern);
    qsizetype next = 0;
    for (QString &segment : segments) {
        if (segment.startsWith(QLatin1Char(':')))
            segment = values.value(next++);
    }
    Q_ASSERT_X(next == values.size(), "Route::pathWith", "one value per parameter");
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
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
                return {GuardOutcome::Redirect, routes::home.path()};
            break;
        case Guard::SignedOutOnly:
            if (signedIn)
                return {GuardOutcome::Redirect, routes::exercises.path()};
            break;
        case Guard::OfflineNotice:
            if (!online)
                return {GuardOutcome::Offline, {}};
            break;
        }
    }
    return {};
}

} // namespace lumivo::app
