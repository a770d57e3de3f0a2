// Links handed to the window: the sign-in page opens with the link's fields, and texts that
// are no link leave the window where it was.
#include "support/test_app.h"

#include "accounts/pro/auth_landing_page.h"
#include "host/scheme_link.h"
#include "shell/scheme_link_handler.h"
#include "state/views.h"
#include "ui/theme.h"

#include <QTest>

using namespace lumivo;

namespace {

const QString kCompleteLink = QStringLiteral(
    "com.lumivo.memory://id=42&fullName=%D0%A1%D0%B0%D1%80%D0%B0%D0%B0+Bat&email=s%40example.com"
    "&userNo=7&refreshToken=ref-link&avatar=https%3A%2F%2Fcdn.example.com%2Fa.png"
    "&height=64&width=64&ext=png&hash=abc");

} // namespace

class TestSchemeLinkHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }

    void aCompleteLinkSignsTheAccountIn()
    {
        TestApp app;
        shell::SchemeLinkHandler links(app);
        links.windowReady();
        app.window().showMinimized();

        links.deliver(kCompleteLink);
        QVERIFY(!app.window().isMinimized());
        QVERIFY(app.window().isVisible());
        QVERIFY(app.signedIn());
        QCOMPARE(app.mode(), QString("graduated"));
        QCOMPARE(app.router().path(), QString("/exercises"));
        QCOMPARE(app.context().tokens.refreshToken(), QString("ref-link"));
        const state::UserView user(app.store().state());
        QCOMPARE(user.id(), QString("42"));
        QCOMPARE(user.fullName(), QString::fromUtf8("Сараа Bat"));
        QCOMPARE(user.avatar(),
                 QString("https://cdn.example.com/a.png&height=64&width=64&ext=png&hash=abc"));
    }

    void anIncompleteLinkStaysOnTheSignInPageWithItsFields()
    {
        TestApp app;
        shell::SchemeLinkHandler links(app);
        links.windowReady();
        const QString link = QStringLiteral("com.lumivo.memory://id=42&fullName=Saraa");

        links.deliver(link);
        QCOMPARE(app.router().path(), QString("/graduated/auth"));
        QCOMPARE(app.router().location().state, host::linkFields(link));
        QVERIFY(app.pageAs<accounts::AuthLandingPage>());
        QVERIFY(app.messageOpen());
        QCOMPARE(app.messageText(), app.t("error.incompleteLink"));
        QVERIFY(!app.signedIn());
    }

    void textsThatAreNoLinkGoNowhere_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("logged");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no prefix")
            << QStringLiteral("https://example.com/?id=1&refreshToken=r") << true;
        QTest::newRow("prefix alone") << QStringLiteral("com.lumivo.memory://") << false;
    }

    void textsThatAreNoLinkGoNowhere()
    {
        QFETCH(QString, payload);
        QFETCH(bool, logged);
        TestApp app;
        shell::SchemeLinkHandler links(app);
        links.windowReady();
        const int before = app.router().historySize();
        if (logged)
            QTest::ignoreMessage(QtWarningMsg,
                                 "Ignoring a link without the com.lumivo.memory:// prefix");
        links.deliver(payload);
        QCOMPARE(app.router().path(), QString("/"));
        QCOMPARE(app.router().historySize(), before);
        QVERIFY(!app.signedIn());
    }

    // Someone is signed in and busy: the link brings the window forward and changes nothing.
    void aLinkWhileSignedInLeavesThePageAsItIs()
    {
        TestApp app;
        shell::SchemeLinkHandler links(app);
        links.windowReady();
        links.deliver(kCompleteLink);
        QVERIFY(app.signedIn());
        app.router().navigate(QStringLiteral("/exercises/main/randomNumbers/settings"));
        const int before = app.router().historySize();
        app.window().showMinimized();

        QTest::ignoreMessage(QtInfoMsg, "Ignoring a sign-in link: someone is signed in already");
        links.deliver(QStringLiteral("com.lumivo.memory://id=99&fullName=Other&refreshToken=x"));
        QVERIFY(!app.window().isMinimized());
        QCOMPARE(app.router().path(), QString("/exercises/main/randomNumbers/settings"));
        QCOMPARE(app.router().historySize(), before);
        QCOMPARE(state::UserView(app.store().state()).id(), QString("42"));
        QCOMPARE(app.context().tokens.refreshToken(), QString("ref-link"));
    }

    // The link the program starts with comes before its window: it waits, then counts once.
    void aLinkAtStartIsHeldUntilTheWindowIsReady()
    {
        TestApp app;
        shell::SchemeLinkHandler links(app);
        links.deliver(QStringLiteral("com.lumivo.memory://id=1"));
        links.deliver(QString()); // no argument after it: the link stays held
        QCOMPARE(app.router().path(), QString("/"));

        links.windowReady();
        QCOMPARE(app.router().path(), QString("/graduated/auth"));
        const int afterLink = app.router().historySize();
        links.windowReady();
        QCOMPARE(app.router().historySize(), afterLink);
    }
};

QTEST_MAIN(TestSchemeLinkHandler)
#include "tst_scheme_link_handler.moc"
