// The account flows against the real local service, as a user goes through them.

#include "support/test_app.h"

#include "support/local_service.h"

#include "accounts/pro/notifications_page.h"
#include "accounts/pro/register_confirm_page.h"
#include "accounts/pro/sign_in_page.h"
#include "ui/app_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/message_dialog.h"
#include "ui/pill_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace lumivo;
using namespace lumivo::accounts;
using namespace lumivo::net;

class TestProFlows : public QObject
{
    Q_OBJECT

    LocalService m_service;

    // The six-digit code of the newest e-mail to `address`.
    QString latestCode(const QString &address)
    {
        static const QRegularExpression code(QStringLiteral("\\b(\\d{6})\\b"));
        qint64 newest = -1;
        QString found;
        for (const QJsonValue &value : m_service.outbox()) {
            const QJsonObject mail = value.toObject();
            if (mail["to"].toString() != address)
                continue;
            const qint64 id = mail["id"].toVariant().toLongLong();
            const QRegularExpressionMatch match = code.match(mail["body"].toString());
            if (id > newest && match.hasMatch()) {
                newest = id;
                found = match.captured(1);
            }
        }
        return found;
    }

    static void submit(TestApp &h) { QTest::mouseClick(h.button("submit"), Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        if (const QString why = m_service.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void registerConfirmSignInAndReadTheWelcome()
    {
        TestApp h({.server = m_service.baseUrl(), .language = "en-us", .waitActive = true});
        const QString address
            = QStringLiteral("new.user.%1@example.com").arg(QDateTime::currentMSecsSinceEpoch());
        h.open("/graduated/register", {}, "graduated");
        h.type("email", address);
        h.type("name", "Saraa");
        h.type("password", "secret-pass");
        h.type("repeatPassword", "secret-pass");
        h.pressEnter();
        QTRY_COMPARE(h.router().path(), QString("/graduated/register/confirm"));
        QCOMPARE(h.router().location().state["email"].toString(), address);

        // Signing in before the confirmation leads back to it.
        h.open("/graduated/login");
        h.type("email", address);
        h.type("password", "secret-pass");
        h.pressEnter();
        ui::MessageDialog *notActivated = nullptr;
        QTRY_VERIFY((notActivated = h.pageAs<SignInPage>()->notActivatedDialog())
                    && notActivated->isOpen());
        h.pressEnter();
        QCOMPARE(h.router().path(), QString("/graduated/register/confirm"));
        auto *confirm = h.pageAs<RegisterConfirmPage>();
        QTRY_VERIFY_WITH_TIMEOUT(confirm->countdown().isActive(), 3000);
        confirm->resend(); // a new code
        QTRY_COMPARE(confirm->countdown().remaining(), 60);

        const QString code = latestCode(address);
        QVERIFY(!code.isEmpty());
        h.type("code", code);
        submit(h);
        QTRY_VERIFY(h.messageOpen());
        QCOMPARE(h.messageType(), QString("success"));
        QCOMPARE(h.messageText(), h.t("auth.successRegister"));
        h.pressEnter();
        QCOMPARE(h.router().path(), QString("/graduated/login"));

        h.type("email", address);
        h.type("password", "wrong-pass");
        h.pressEnter();
        QTRY_VERIFY(h.messageOpen());
        QCOMPARE(h.messageText(), h.t("error.badCredentials"));
        h.pressEnter();
        h.type("password", "secret-pass");
        h.pressEnter();
        QTRY_VERIFY(h.signedIn());
        QTRY_COMPARE(h.router().path(), QString("/exercises"));
        QCOMPARE(state::UserView(h.store().state()).fullName(), QString("Saraa"));
        QCOMPARE(state::UserView(h.store().state()).record()["email"].toString(), address);

        // The welcome notice: opened, then deleted.
        h.open("/graduated/notifications");
        auto *page = h.pageAs<NotificationsPage>();
        QVERIFY(page);
        QTRY_COMPARE(page->rows().size(), 1);
        QVERIFY(!page->rows()[0]->notice()["read"].toBool());
        QTest::mouseClick(page->rows()[0], Qt::LeftButton, {}, QPoint(100, 20));
        QVERIFY(page->noticeDialog()->isOpen());
        QTest::qWait(200);
        QVERIFY(!h.messageOpen()); // reading worked
        QTest::mouseClick(page->noticeDialog()->findChild<QAbstractButton *>("closeNotice"),
                          Qt::LeftButton);
        NoticeRow *row = page->rows()[0];
        QTest::mouseClick(row, Qt::LeftButton, {}, row->deleteRect().center());
        QTest::mouseClick(page->confirmDialog()->yesButton(), Qt::LeftButton);
        QTRY_VERIFY(page->rows().isEmpty());
        QVERIFY(!page->confirmDialog()->isOpen());
        QVERIFY(page->findChild<QWidget *>("emptyState")->isVisible());
        QVERIFY(!h.messageOpen());
    }

    // Signed out, a "pro" user (from the home page) and a teacher sign in by keyboard alone.
    // Before the recovery below, which changes the "pro" user's password.
    void signInByKeyboard_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("mode");
        QTest::newRow("pro") << ""
                             << "pro@example.com"
                             << "pro-pass-123"
                             << "graduated";
        QTest::newRow("teacher") << "/teacher/login"
                                 << "teacher@example.com"
                                 << "teacher-pass"
                                 << "teacher";
    }
    void signInByKeyboard()
    {
        QFETCH(QString, start);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, mode);
        TestApp h({.server = m_service.baseUrl(), .language = "en-us", .waitActive = true});
        auto focus = [] {
            return QApplication::focusWidget();
        };
        if (start.isEmpty()) {
            h.open("/");
            for (int i = 0; i < 10 && (!focus() || focus()->objectName() != "proButton"); ++i)
                QTest::keyClick(focus() ? focus() : &h.window(), Qt::Key_Tab);
            QCOMPARE(focus()->objectName(), QString("proButton"));
            QTest::keyClick(focus(), Qt::Key_Return);
        } else {
            h.open(start, {}, "student");
        }
        QTRY_COMPARE(focus(), h.input("email")->lineEdit());
        QTest::keyClicks(focus(), email);
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), h.input("password")->lineEdit());
        QTest::keyClicks(focus(), password);
        QTest::keyClick(focus(), Qt::Key_Return);
        QTRY_VERIFY(h.signedIn());
        QCOMPARE(h.mode(), mode);
    }

    void recoverThePasswordAndSignIn()
    {
        TestApp h({.server = m_service.baseUrl(), .waitActive = true});
        h.open("/graduated/forgot", {}, "graduated");
        h.type("email", "nobody@example.com");
        submit(h);
        QTRY_VERIFY(h.messageOpen());
        QCOMPARE(h.messageText(), h.t("error.notRegistered"));
        h.pressEnter();

        h.type("email", "pro@example.com");
        submit(h);
        QTRY_COMPARE(h.router().path(), QString("/graduated/forgot/confirm"));
        h.type("code", latestCode("pro@example.com"));
        h.type("password", "new-pro-pass");
        h.type("repeatPassword", "new-pro-pass");
        submit(h);
        QTRY_VERIFY(h.messageOpen());
        QCOMPARE(h.messageText(), h.t("forgotConfirm.successChangePassword"));
        h.pressEnter();
        QCOMPARE(h.router().path(), QString("/graduated/login"));
        h.type("email", "pro@example.com");
        h.type("password", "new-pro-pass");
        h.pressEnter();
        QTRY_VERIFY(h.signedIn());
        QCOMPARE(h.mode(), QString("graduated"));
    }

    void teacherSignsIn()
    {
        TestApp h({.server = m_service.baseUrl(), .waitActive = true});
        h.open("/teacher/login", {}, "student");
        h.type("email", "teacher@example.com");
        h.type("password", "not-the-pass");
        h.pressEnter();
        QTRY_VERIFY(h.messageOpen());
        QCOMPARE(h.messageText(), h.t("error.badCredentials"));
        h.pressEnter();
        QCOMPARE(h.router().path(), QString("/teacher/login"));
        h.type("password", "teacher-pass");
        h.pressEnter();
        QTRY_VERIFY(h.signedIn());
        QTRY_COMPARE(h.router().path(), QString("/exercises"));
        QCOMPARE(h.mode(), QString("teacher"));
        const state::UserView user(h.store().state());
        QCOMPARE(user.type(), QString("teacher"));
        QVERIFY(!user.fullName().isEmpty());
        QVERIFY(!h.context().tokens.accessToken().isEmpty());
    }
};

QTEST_MAIN(TestProFlows)
#include "tst_pro_flows.moc"
