/*
 * Data-driven Qt tests for the app's routing layer. matchRoute turns a path into a match carrying
 * its pattern, captured params and guards. evaluateGuards combines those guards with the signed-in
 * and online flags into a GuardOutcome: Show, Redirect with a target path, or Offline. Router is
 * checked as a history stack driven by navigate, replace and back, with relative targets resolved
 * through resolvePath. isAllowedExternalLink is checked against links it must accept or refuse.
 * Each *_data slot fills rows that the slot of the same name reads back with QFETCH.
 */
#include "app/host_services.h"
#include "app/routes.h"
#include "app/router.h"

#include <QTest>

using namespace lumivo::app;

class TestRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is a path, the user's sign-in and connectivity state, and the expected outcome
    // kind. The redirect column stays empty unless the kind is Redirect.
    void guards_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("redirect");
        // The enum values are stored as plain ints so the kind column can be compared with
        // int(outcome.kind) in guards().
        const int show = GuardOutcome::Show, go = GuardOutcome::Redirect, off = GuardOutcome::Offline;
        QTest::newRow("home signed out") << "/" << false << true << show << "";
        // A signed-in user never sees the home or students landing pages and is sent to /exercises
        // instead.
        QTest::newRow("home signed in") << "/" << true << true << go << "/exercises";
        QTest::newRow("students signed in") << "/students" << true << true << go << "/exercises";
        QTest::newRow("level page signed out") << "/exercises/main/randomWords" << false << true << go << "/";
        QTest::newRow("login offline") << "/graduated/login" << false << false << off << "";
        // Offline notice first, then signed-out only: offline wins even when signed in.
        QTest::newRow("login offline signed in") << "/graduated/login" << true << false << off << "";
        // Signed-out only first: signed in moves on even offline.
        QTest::newRow("add student signed in offline") << "/students/add" << true << false << go << "/exercises";
        QTest::newRow("add student offline") << "/students/add" << false << false << off << "";
        QTest::newRow("help offline") << "/graduated/help" << true << false << show << "";
        // Signed out and offline at once, the sign-in redirect wins here over the offline notice.
        QTest::newRow("notifications signed out offline") << "/graduated/notifications" << false << false << go << "/";
        QTest::newRow("profile any") << "/profile" << false << false << show << "";
        // Deep paths with several params must still resolve to a route whose guards allow it.
        QTest::newRow("peg drill of a part") << "/exercises/nail/nailNumbersEn/parts/2/exercise" << true << true << show << "";
    }

    void guards()
    {
        QFETCH(QString, path);
        QFETCH(bool, signedIn);
        QFETCH(bool, online);
        QFETCH(int, kind);
        QFETCH(QString, redirect);
        // Every path in the guard table must match some route, otherwise the guards would have
        // nothing to evaluate.
        const auto match = matchRoute(path);
        QVERIFY(match);
        const GuardOutcome outcome = evaluateGuards(match->guards, signedIn, online);
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.redirectTo, redirect);
    }

    // An empty pattern means the path is expected to match no route. An empty param means the
    // params are not checked.
    void matching_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("param");
        QTest::newRow("param") << "/exercises/main/speedCards/settings"
                               << "/exercises/main/:mainExerciseKey/settings" << "speedCards";
        QTest::newRow("detail beats key") << "/exercises/nail/detail/nailNumbers"
                                          << "/exercises/nail/detail/:exerciseKey" << "nailNumbers";
        QTest::newRow("trailing slash") << "/exercises/" << "/exercises" << "";
        // Section roots such as /graduated and /teacher have no page of their own, so they must
        // not match.
        QTest::newRow("graduated alone") << "/graduated" << "" << "";
        QTest::newRow("teacher alone") << "/teacher" << "" << "";
        QTest::newRow("unknown") << "/nowhere/at/all" << "" << "";
    }

    void matching()
    {
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        QFETCH(QString, param);
        const auto match = matchRoute(path);
        // QString() stands in for "no match", so it compares equal to the empty pattern column.
        QCOMPARE(match ? match->pattern : QString(), pattern);
        // Each parameterised row has one placeholder, so the first param value is the only one.
        if (match && !param.isEmpty())
            QCOMPARE(match->params.values().first(), param);
    }

    void historyAndRelativePaths()
    {
        Router router;
        QCOMPARE(router.path(), QString("/"));
        router.navigate("/exercises");
        // A path without a leading slash resolves against the current one, so it goes under
        // /exercises. The state object travels with that history entry.
        router.navigate("main/randomWords", QJsonObject{{"from", "tile"}});
        QCOMPARE(router.path(), QString("/exercises/main/randomWords"));
        QCOMPARE(router.location().state.value("from").toString(), QString("tile"));
        // replace overwrites the current entry, so the count stays at three: "/", "/exercises" and
        // the settings page.
        router.replace("settings");
        QCOMPARE(router.path(), QString("/exercises/main/randomWords/settings"));
        QCOMPARE(router.historySize(), 3);
        router.back();
        QCOMPARE(router.path(), QString("/exercises"));
        router.back();
        // back at the first entry leaves the path on "/" rather than emptying the history.
        router.back(); // nothing before the first entry
        QCOMPARE(router.path(), QString("/"));
        QCOMPARE(resolvePath("/a/b", "../c"), QString("/a/c"));
        // ".." above the root stops at "/".
        QCOMPARE(resolvePath("/", "../../x"), QString("/x"));
    }

    void externalLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("web") << "https://example.org/page" << true;
        QTest::newRow("mail") << "mailto:hello@example.org" << true;
        QTest::newRow("phone") << "tel:97699112233" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // A scheme with nothing after it is refused even though the scheme itself is accepted.
        QTest::newRow("bare scheme") << "https://" << false;
    }

    void externalLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedExternalLink(link), allowed);
    }
};

// No GUI objects are used here, so a core application object is enough.
QTEST_GUILESS_MAIN(TestRoutes)
#include "tst_routes.moc"
