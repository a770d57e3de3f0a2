// The account pages against a scripted server: validation, busy states, Enter, the resend
// countdown, and the sign-in answers that take their own paths.

#include "support/test_app.h"

#include "support/focus_ring.h"
#include "support/scripted_server.h"

#include "accounts/pro/help_contact_pages.h"
#include "accounts/pro/notifications_page.h"
#include "accounts/pro/register_confirm_page.h"
#include "accounts/pro/sign_in_page.h"
#include "accounts/pro/teacher_login_page.h"
#include "ui/app_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/message_dialog.h"
#include "ui/pill_button.h"
#include "ui/styled_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

using namespace lumivo;
using namespace lumivo::accounts;
using namespace lumivo::net;

namespace {

using Fields = QList<QPair<QString, QString>>; // field -> typed text
using Errors = QHash<QString, QString>;        // field -> expected error key ("" = none)

QJsonObject notice(const QString &id, const QString &title, bool read)
{
    return QJsonObject{{"__typename", "Notification"},
                       {"id", id},
                       {"title", title},
                       {"body", QString(title + " body")},
                       {"read", read},
                       {"createdAt", "2024-03-05T10:00:00.000Z"}};
}

} // namespace

class TestProPages : public QObject
{
    Q_OBJECT

    ScriptedServer *m_server = nullptr;
    std::unique_ptr<TestApp> m_h;
    // What the scripted server answers, by operation name; absent: the request is held.
    QHash<QString, std::function<HttpAnswer(const HttpRequest &)>> m_answers;

    // Signs in on the "pro" page with the demo account, by Enter.
    void submitProSignIn()
    {
        m_h->open("/graduated/login", {}, "graduated");
        m_h->type("email", "pro@example.com");
        m_h->type("password", "pro-pass-123");
        m_h->pressEnter();
    }

    QStringList sentOperations() const
    {
        QStringList names;
        for (const HttpRequest &request : m_server->requests)
            names.append(request.operationName());
        return names;
    }

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }

    void init()
    {
        m_server = new ScriptedServer;
        QVERIFY(m_server->listen());
        m_answers.clear();
        m_server->setHandler([this](const HttpRequest &request) -> std::optional<HttpAnswer> {
            const auto it = m_answers.constFind(request.operationName());
            if (it == m_answers.constEnd())
                return std::nullopt;
            return (*it)(request);
        });
        m_h = std::make_unique<TestApp>(TestAppOptions{.server = m_server->base(), .waitActive = true});
    }

    void cleanup()
    {
        m_h.reset();
        delete m_server;
        m_server = nullptr;
    }

    // Every form opens with the focus in its first empty field, and gets it back there when
    // a message over it closes.
    void firstFieldTakesTheFocus_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("state");
        QTest::addColumn<QString>("field");
        QTest::newRow("sign-in") << "/graduated/login"
                                 << "graduated" << QJsonObject() << "email";
        QTest::newRow("recovery") << "/graduated/forgot"
                                  << "graduated" << QJsonObject() << "email";
        QTest::newRow("new password") << "/graduated/forgot/confirm"
                                      << "graduated" << QJsonObject{{"email", "a@b.mn"}} << "code";
        QTest::newRow("registration") << "/graduated/register"
                                      << "graduated" << QJsonObject() << "email";
        QTest::newRow("registration confirmation")
            << "/graduated/register/confirm"
            << "graduated" << QJsonObject{{"email", "a@b.mn"}} << "code";
        QTest::newRow("teacher") << "/teacher/login"
                                 << "student" << QJsonObject() << "email";
        QTest::newRow("student recovery") << "/students/forgot"
                                          << "student" << QJsonObject() << "email";
    }
    void firstFieldTakesTheFocus()
    {
        QFETCH(QString, route);
        QFETCH(QString, mode);
        QFETCH(QJsonObject, state);
        QFETCH(QString, field);
        m_h->open(route, state, mode);
        QCOMPARE(m_h->router().path(), route);
        QTRY_COMPARE(QApplication::focusWidget(), m_h->input(field)->lineEdit());

        // A message closed while the focus is nowhere on the page: back to the empty field.
        QApplication::focusWidget()->clearFocus();
        m_h->dispatch(state::actions::showMessage(state::MessageType::Error, "x"));
        QTRY_VERIFY(m_h->messageOpen());
        m_h->pressEnter();
        QVERIFY(!m_h->messageOpen());
        QCOMPARE(QApplication::focusWidget(), m_h->input(field)->lineEdit());
    }

    void validationFollowsTheTables_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<Errors>("errors");

        const Errors loginEmpty{{"email", "validation.empty"}, {"password", "validation.empty"}};
        QTest::newRow("sign-in, nothing typed") << "/graduated/login"
                                                << "graduated" << Fields{} << loginEmpty;
        QTest::newRow("sign-in, malformed address")
            << "/graduated/login"
            << "graduated" << Fields{{"email", "pro@example"}, {"password", "x"}}
            << Errors{{"email", "validation.email"}, {"password", ""}};
        QTest::newRow("registration, short password and mismatch")
            << "/graduated/register"
            << "graduated"
            << Fields{{"email", "a@b.mn"},
                      {"name", "Bold"},
                      {"password", "1234567"},
                      {"repeatPassword", "123456"}}
            << Errors{{"email", ""},
                      {"name", ""},
                      {"password", "validation.min8"},
                      {"repeatPassword", "validation.passwordMismatch"}};
        QTest::newRow("registration, name of spaces")
            << "/graduated/register"
            << "graduated"
            << Fields{{"email", "a@b.mn"},
                      {"name", "   "},
                      {"password", "12345678"},
                      {"repeatPassword", "12345678"}}
            << Errors{{"name", "validation.empty"}, {"password", ""}, {"repeatPassword", ""}};
        QTest::newRow("confirmation, no code")
            << "/graduated/register/confirm"
            << "graduated" << Fields{} << Errors{{"code", "validation.empty"}};
        QTest::newRow("recovery, malformed address") << "/graduated/forgot"
                                                     << "graduated" << Fields{{"email", "a b@c.mn"}}
                                                     << Errors{{"email", "validation.email"}};
        QTest::newRow("new password of seven characters")
            << "/graduated/forgot/confirm"
            << "graduated"
            << Fields{{"code", "123456"}, {"password", "abcdefg"}, {"repeatPassword", "abcdefg"}}
            << Errors{{"code", ""}, {"password", "validation.min8"}, {"repeatPassword", ""}};
        QTest::newRow("teacher, nothing typed: one text for the address")
            << "/teacher/login"
            << "student" << Fields{}
            << Errors{{"email", "validation.email"}, {"password", "validation.password"}};
    }

    void validationFollowsTheTables()
    {
        QFETCH(QString, route);
        QFETCH(QString, mode);
        QFETCH(Fields, fields);
        QFETCH(Errors, errors);
        m_h->open(route, {{"email", "a@b.mn"}}, mode);
        for (const auto &[name, text] : fields)
            m_h->type(name, text);
        QAbstractButton *submit = m_h->button("submit");
        QVERIFY(submit);
        QTest::mouseClick(submit, Qt::LeftButton);
        for (auto it = errors.cbegin(); it != errors.cend(); ++it) {
            QVERIFY2(m_h->input(it.key()), qPrintable(it.key()));
            QCOMPARE(m_h->input(it.key())->error(), it.value());
        }
        QTest::qWait(50);
        QVERIFY2(m_server->requests.isEmpty(), "an invalid form sends nothing");
    }

    void fieldsStayStillAndTheFullFormFits()
    {
        m_h->open("/graduated/register", {}, "graduated");
        QWidget *repeat = m_h->input("repeatPassword");
        const QPoint before = repeat->mapTo(&m_h->window(), QPoint());
        QTest::mouseClick(m_h->button("submit"), Qt::LeftButton); // every field shows its text
        QCOMPARE(m_h->input("email")->error(), QString("validation.empty"));
        QCoreApplication::processEvents();
        QCOMPARE(repeat->mapTo(&m_h->window(), QPoint()), before);
        // With all four texts the whole form, its last line too, shows without scrolling.
        auto *scroll = m_h->page()->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QWidget *login = m_h->child<QWidget>("loginLink");
        const QRect shown(login->mapTo(&m_h->window(), QPoint()), login->size());
        QVERIFY2(m_h->window().rect().contains(shown), "the login line is cut off");
    }

    void textsShowOnLeavingExceptOnTheTeacherPage()
    {
        m_h->open("/graduated/login", {}, "graduated");
        m_h->type("email", "nope");
        QCOMPARE(m_h->input("email")->error(), QString()); // still typing
        m_h->input("password")->lineEdit()->setFocus();
        QCOMPARE(m_h->input("email")->error(), QString("validation.email"));
        m_h->type("email", "ok@example.com"); // then follows every change
        QCOMPARE(m_h->input("email")->error(), QString());

        m_h->open("/teacher/login", {}, "student");
        m_h->type("email", "nope");
        m_h->input("password")->lineEdit()->setFocus();
        QCOMPARE(m_h->input("email")->error(), QString());
        m_h->pressEnter();
        QCOMPARE(m_h->input("email")->error(), QString("validation.email"));
        m_h->type("email", "t@example.com");
        QCOMPARE(m_h->input("email")->error(), QString());

        // Enter in a field ends the editing without leaving the field: no text shows.
        m_h->open("/graduated/register/confirm", {{"email", "a@b.mn"}}, "graduated");
        QLineEdit *code = m_h->input("code")->lineEdit();
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(m_h->input("code")->error(), QString());
        QVERIFY(m_server->requests.isEmpty());
    }

    void busySignInIgnoresEnterAndSignsInAsGuest()
    {
        m_h->open("/graduated/login", {}, "graduated");
        m_h->type("email", "pro@example.com");
        m_h->type("password", "pro-pass-123");
        m_h->pressEnter(); // the answer is held: the page stays busy
        QVERIFY(m_server->waitForRequests(1));
        auto *page = m_h->pageAs<SignInPage>();
        QVERIFY(page && page->isBusy());
        m_h->pressEnter();
        m_h->pressEnter();
        QTest::qWait(100);
        QCOMPARE(sentOperations(), QStringList{"USER_LOGIN"});
        const QJsonObject input = m_server->requests[0].variables()["input"].toObject();
        QCOMPARE(input["params"].toObject()["username"].toString(), QString("pro@example.com"));
        QVERIFY(!input["deviceId"].toString().isEmpty());

        const QJsonObject user{{"__typename", "User"},
                               {"id", "42"},
                               {"fullName", ""},
                               {"email", "pro@example.com"},
                               {"activated", true},
                               {"userNo", "U-7"}};
        m_server->answer(0,
                         HttpAnswer::data({{"userLoginV3",
                                            QJsonObject{{"__typename", "UserLoginAnswer"},
                                                        {"status", "success"},
                                                        {"reason", QJsonValue()},
                                                        {"userData",
                                                         QJsonObject{{"__typename", "UserData"},
                                                                     {"accessToken", "acc"},
                                                                     {"refreshToken", "ref"},
                                                                     {"user", user}}}}}}));
        QTRY_VERIFY(m_h->signedIn());
        QCOMPARE(m_h->router().path(), QString("/exercises"));
        QCOMPARE(m_h->mode(), QString("graduated"));
        const state::UserView principal(m_h->store().state());
        QCOMPARE(principal.fullName(), QString("Зочин"));
        QCOMPARE(principal.type(), QString("graduated"));
        QCOMPARE(principal.record()["code"].toString(), QString("U-7"));
        QCOMPARE(m_h->context().tokens.accessToken(), QString("acc"));
        QCOMPARE(m_h->context().tokens.refreshToken(), QString("ref"));
    }

    void deviceLimitKeepsTheUserOnTheSignInPages()
    {
        m_answers.insert("USER_LOGIN", [](const HttpRequest &) {
            return HttpAnswer::data({{"userLoginV3",
                                      QJsonObject{{"status", "failed"},
                                                  {"reason", "DEVICE_LIMIT_REACHED"},
                                                  {"userData", QJsonValue()}}}});
        });
        submitProSignIn();
        QTRY_VERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageType(), QString("error"));
        QCOMPARE(m_h->messageText(), m_h->t("auth.deviceLimitReached"));
        QVERIFY(!m_h->pageAs<SignInPage>()->isBusy());
        QVERIFY(!m_h->signedIn());
        m_h->pressEnter(); // closes the message only
        QVERIFY(!m_h->messageOpen());
        QCOMPARE(m_h->router().path(), QString("/graduated/login"));
        QCOMPARE(m_h->input("email")->text(), QString("pro@example.com"));

        // The teacher's message leads to a fresh sign-in page.
        m_answers.insert("TEACHER_LOGIN", [](const HttpRequest &) {
            return HttpAnswer::data(
                {{"teacherLoginV3",
                  QJsonObject{{"status", "failed"}, {"reason", "DEVICE_LIMIT_REACHED"}}}});
        });
        m_h->open("/teacher/login", {}, "student");
        auto *teacherPage = m_h->pageAs<TeacherLoginPage>();
        m_h->type("email", "teacher@example.com");
        m_h->type("password", "teacher-pass");
        QTest::mouseClick(m_h->button("submit"), Qt::LeftButton);
        QTRY_VERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageText(), m_h->t("auth.deviceLimitReached"));
        QVERIFY(!teacherPage->isBusy());
        m_h->pressEnter();
        QCOMPARE(m_h->router().path(), QString("/teacher/login"));
        QVERIFY(m_h->page() != teacherPage);
        QVERIFY(!m_h->signedIn());
        const QJsonObject input = m_server->requests.last().variables()["input"].toObject();
        QCOMPARE(input["softwareCode"].toString(), QString("LUMIVO_MEMORY"));
    }

    void incompleteSuccessIsAFailedSignIn_data()
    {
        QTest::addColumn<QJsonValue>("userData");
        const QJsonObject user{{"id", "u1"}, {"fullName", "Pro"}, {"email", "pro@example.com"}};
        QTest::newRow("no user data") << QJsonValue();
        QTest::newRow("no tokens") << QJsonValue(QJsonObject{{"user", user}});
        QTest::newRow("no access token")
            << QJsonValue(QJsonObject{{"refreshToken", "r"}, {"user", user}});
        QTest::newRow("no account")
            << QJsonValue(QJsonObject{{"accessToken", "a"}, {"refreshToken", "r"}});
        QTest::newRow("account without id")
            << QJsonValue(QJsonObject{{"accessToken", "a"},
                                      {"refreshToken", "r"},
                                      {"user", QJsonObject{{"fullName", "Pro"}}}});
    }
    void incompleteSuccessIsAFailedSignIn()
    {
        QFETCH(QJsonValue, userData);
        m_answers.insert("USER_LOGIN", [userData](const HttpRequest &) {
            return HttpAnswer::data(
                {{"userLoginV3", QJsonObject{{"status", "success"}, {"userData", userData}}}});
        });
        submitProSignIn();
        QTRY_VERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageType(), QString("error"));
        QCOMPARE(m_h->messageText(), m_h->t("auth.loginError"));
        QVERIFY(!m_h->signedIn());
        m_h->pressEnter();
        QCOMPARE(m_h->router().path(), QString("/graduated/login"));
    }

    void landingPagesNeedTheirFields()
    {
        // A complete link signs the account in with its refresh token alone.
        m_h->open("/graduated/auth",
                  {{"id", "42"}, {"fullName", "Saraa Bat"}, {"email", "s@example.com"},
                   {"userNo", 7}, {"avatar", ""}, {"refreshToken", "ref-link"}});
        QVERIFY(m_h->signedIn());
        QCOMPARE(m_h->mode(), QString("graduated"));
        QCOMPARE(m_h->router().path(), QString("/exercises"));
        QCOMPARE(m_h->context().tokens.refreshToken(), QString("ref-link"));
        QVERIFY(m_h->context().tokens.accessToken().isEmpty());
        m_h->dispatch(state::actions::logout());

        // A link without its fields says so and signs nobody in.
        m_h->open("/graduated/auth", {{"fullName", "Nobody"}});
        QVERIFY(!m_h->signedIn());
        QVERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageText(), m_h->t("error.incompleteLink"));
        m_h->pressEnter();
        QCOMPARE(m_h->router().path(), QString("/"));

        // So does a confirmation page without the address it confirms.
        m_h->open("/graduated/register/confirm", {}, "graduated");
        QVERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageText(), m_h->t("error.missingEmail"));
        QVERIFY(!m_h->page()->findChild<QWidget *>("sentText")->isVisible());
        m_h->pressEnter();
        QCOMPARE(m_h->router().path(), QString("/graduated/register"));
        for (const HttpRequest &request : std::as_const(m_server->requests))
            QVERIFY(!request.operationName().contains("ACTIVAT"));
    }

    void notActivatedLeadsToTheConfirmationPage()
    {
        m_answers.insert("USER_LOGIN",
                         [](const HttpRequest &) { return HttpAnswer::error("NOT_ACTIVATED"); });
        m_h->open("/graduated/login", {}, "graduated");
        m_h->type("email", "new@example.com");
        m_h->type("password", "12345678");
        m_h->pressEnter();
        ui::MessageDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = m_h->pageAs<SignInPage>()->notActivatedDialog()) && dialog->isOpen());
        QCOMPARE(dialog->desc(), m_h->t("error.notActivated"));
        QVERIFY(!m_h->messageOpen()); // the page's own message, not the application's
        QVERIFY(!m_h->pageAs<SignInPage>()->isBusy());
        m_h->pressEnter();
        QCOMPARE(m_h->router().path(), QString("/graduated/register/confirm"));
        QCOMPARE(m_h->router().location().state,
                 (QJsonObject{{"email", "new@example.com"}, {"isFirst", false}}));
        auto *confirm = m_h->pageAs<RegisterConfirmPage>();
        QVERIFY(confirm);
        QCOMPARE(confirm->countdown().remaining(), 0);
        QVERIFY(!confirm->countdown().isActive());
        // The page's own timer makes the resend control active one second later.
        QTRY_VERIFY_WITH_TIMEOUT(confirm->countdown().isActive(), 3000);
        QVERIFY(confirm->resendLine()->text().contains("href=\"resend\""));
    }

    void resendCountsSixtySecondsDown()
    {
        int resends = 0;
        m_answers.insert("RESEND_ACTIVATION_CODE", [&resends](const HttpRequest &) {
            ++resends;
            return HttpAnswer::data({{"resendActivationCode", true}});
        });
        m_h->open("/graduated/register/confirm", {{"email", "new@example.com"}}, "graduated");
        auto *page = m_h->pageAs<RegisterConfirmPage>();
        QVERIFY(page);
        page->timer()->stop(); // the test drives the seconds
        QLabel *line = page->resendLine();
        page->resend(); // inactive: nothing is sent
        QTest::qWait(50);
        QCOMPARE(resends, 0);
        page->tick();
        QVERIFY(page->countdown().isActive());

        // The resend control is the link of the line.
        QMetaObject::invokeMethod(line, "linkActivated", Q_ARG(QString, "resend"));
        QTRY_COMPARE(resends, 1);
        QCOMPARE(m_server->requests.last().variables()["username"].toString(),
                 QString("new@example.com"));
        // The server has the request; the countdown starts again when its answer arrives.
        QTRY_VERIFY(!page->countdown().isActive());
        QVERIFY(line->text().contains("01:00")); // the Mongolian line has the time too
        QVERIFY(!line->text().contains("href"));
        page->resend(); // inactive again
        for (int second = 1; second < 60; ++second)
            page->tick();
        QVERIFY(line->text().contains("00:01"));
        page->tick();
        QCOMPARE(page->countdown().remaining(), 0);
        QVERIFY(!page->countdown().isActive());
        QVERIFY(!line->text().contains(QRegularExpression("\\d\\d:\\d\\d")));
        page->tick();
        QVERIFY(page->countdown().isActive());
        QCOMPARE(resends, 1);

        // Opened as the first visit, it starts at a minute.
        m_h->open(
            "/graduated/register/confirm", {{"email", "x@y.mn"}, {"isFirst", true}}, "graduated");
        QCOMPARE(m_h->pageAs<RegisterConfirmPage>()->countdown().remaining(), 60);
        QVERIFY(m_h->pageAs<RegisterConfirmPage>()->resendLine()->text().contains("01:00"));
    }

    void notificationsComeFromTheCacheUntilADeletion()
    {
        QJsonArray list{notice("1", "First", false), notice("2", "Second", true)};
        m_answers.insert("NOTIFICATIONS", [&list](const HttpRequest &) {
            return HttpAnswer::data({{"notifications", list}});
        });
        m_answers.insert("READ_NOTIFICATION", [](const HttpRequest &request) {
            return HttpAnswer::data({{"readNotification",
                                      QJsonObject{{"__typename", "Notification"},
                                                  {"id", request.variables()["notificationId"]}}}});
        });
        m_answers.insert("DELETE_NOTIFICATION", [&list](const HttpRequest &request) {
            const QString id = request.variables()["notificationId"].toString();
            for (qsizetype i = 0; i < list.size(); ++i)
                if (list[i].toObject()["id"].toString() == id)
                    list.removeAt(i--);
            return HttpAnswer::data({{"deleteNotification", true}});
        });
        m_h->store().dispatch("change/mode", "graduated");
        m_h->store().dispatch("change/user",
                              QJsonObject{{"id", "42"}, {"type", "graduated"}, {"loggedIn", true}});
        m_h->open("/graduated/notifications");
        auto *page = m_h->pageAs<NotificationsPage>();
        QVERIFY(page);
        QTRY_COMPARE(page->rows().size(), 2);
        QVERIFY(!page->isLoading());
        QCOMPARE(m_server->requests.last().variables()["userId"].toString(), QString("42"));
        // Focused from the keyboard, an unread row (on its own grey ground) and a read one show
        // the ring.
        for (NoticeRow *row : page->rows()) {
            row->setFocus(Qt::TabFocusReason);
            QVERIFY(ringDrawnOn(row->parentWidget(), row, NoticeRow::kRingInset.top()));
        }

        // Opening a notice twice reads it twice; the list is not asked for again.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(page->rows()[0], Qt::LeftButton, {}, QPoint(100, 20));
            QVERIFY(page->noticeDialog()->isOpen());
            QVERIFY(page->noticeDialog()->findChild<ui::StyledLabel *>("noticeBody")->text()
                    == "First body");
            QTest::mouseClick(page->noticeDialog()->findChild<QAbstractButton *>("closeNotice"),
                              Qt::LeftButton);
            QVERIFY(!page->noticeDialog()->isOpen());
        }
        QTRY_COMPARE(sentOperations().count("READ_NOTIFICATION"), 2);
        QCOMPARE(sentOperations().count("NOTIFICATIONS"), 1);

        // A second visit is answered from the cache.
        m_h->open("/profile");
        m_h->open("/graduated/notifications");
        page = m_h->pageAs<NotificationsPage>();
        QTRY_COMPARE(page->rows().size(), 2);
        QCOMPARE(sentOperations().count("NOTIFICATIONS"), 1);

        // "no" keeps the notice; "yes" deletes it and asks for the list again.
        NoticeRow *first = page->rows()[0];
        QTest::mouseClick(first, Qt::LeftButton, {}, first->deleteRect().center());
        QVERIFY(page->confirmDialog()->isOpen());
        QVERIFY(!page->noticeDialog()->isOpen());
        // Both answers are on show while nothing runs.
        QVERIFY(page->confirmDialog()->yesButton()->isVisible());
        QVERIFY(page->confirmDialog()->noButton()->isVisible());
        QTest::mouseClick(page->confirmDialog()->noButton(), Qt::LeftButton);
        QVERIFY(!page->confirmDialog()->isOpen());
        for (int i = 0; i < 2; ++i) {
            NoticeRow *row = page->rows()[0];
            if (i == 0) {
                QTest::mouseClick(row, Qt::LeftButton, {}, row->deleteRect().center());
                QTest::mouseClick(page->confirmDialog()->yesButton(), Qt::LeftButton);
            } else {
                // By keyboard: Delete on the row asks, Enter answers yes.
                row->setFocus(Qt::TabFocusReason);
                QTest::keyClick(row, Qt::Key_Delete);
                QVERIFY(page->confirmDialog()->isOpen());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTRY_VERIFY(!page->confirmDialog()->isOpen());
            QTRY_COMPARE(page->rows().size(), 1 - i);
        }
        QCOMPARE(sentOperations().count("DELETE_NOTIFICATION"), 2);
        QCOMPARE(sentOperations().count("NOTIFICATIONS"), 3);
        QVERIFY(page->findChild<QWidget *>("emptyState")->isVisible());
    }

    void failedDeletionKeepsTheDialog()
    {
        m_answers.insert("NOTIFICATIONS", [](const HttpRequest &) {
            return HttpAnswer::data({{"notifications", QJsonArray{notice("1", "Only", false)}}});
        });
        m_answers.insert("DELETE_NOTIFICATION",
                         [](const HttpRequest &) { return HttpAnswer::error("NOT_FOUND"); });
        m_h->store().dispatch("change/mode", "graduated");
        m_h->store().dispatch("change/user",
                              QJsonObject{{"id", "42"}, {"type", "graduated"}, {"loggedIn", true}});
        m_h->open("/graduated/notifications");
        auto *page = m_h->pageAs<NotificationsPage>();
        QTRY_COMPARE(page->rows().size(), 1);
        NoticeRow *row = page->rows()[0];
        QTest::mouseClick(row, Qt::LeftButton, {}, row->deleteRect().center());
        QTest::mouseClick(page->confirmDialog()->yesButton(), Qt::LeftButton);
        QTRY_VERIFY(m_h->messageOpen());
        QCOMPARE(m_h->messageText(), m_h->t("error.notFound"));
        QVERIFY(page->confirmDialog()->isOpen());
        QCOMPARE(page->rows().size(), 1);
    }

    void helpOpensOneEntryAtATime()
    {
        m_h->store().dispatch("change/mode", "graduated");
        m_h->store().dispatch("change/user",
                              QJsonObject{{"id", "42"}, {"type", "graduated"}, {"loggedIn", true}});
        m_h->open("/graduated/help");
        auto *page = m_h->pageAs<HelpPage>();
        QVERIFY(page);
        HelpEntry *entry = page->entries().value(0);
        QVERIFY(entry && !entry->isOpen());
        QWidget *answer = entry->findChild<QWidget *>("answer");
        QVERIFY(!answer->isVisible());
        // The card's top stays where it is whichever entry opens.
        const auto cardAt = [page] {
            QWidget *card = page->entries().value(0)->parentWidget();
            QCoreApplication::processEvents();
            return card->mapTo(page, QPoint(0, 0));
        };
        const QPoint closed = cardAt();
        QTest::mouseClick(entry->questionRow(), Qt::LeftButton);
        QVERIFY(entry->isOpen() && answer->isVisible());
        // The answer gets every line it needs.
        QTRY_VERIFY(answer->height() >= answer->heightForWidth(answer->width()));
        QCOMPARE(cardAt(), closed);
        for (HelpEntry *other : page->entries()) {
            QTest::mouseClick(other->questionRow(), Qt::LeftButton);
            QCOMPARE(cardAt(), closed);
        }
        QTest::mouseClick(entry->questionRow(), Qt::LeftButton);
        QTest::mouseClick(entry->questionRow(), Qt::LeftButton);
        QVERIFY(!entry->isOpen());
    }

    void contactOpensOnlyTheSocialPage()
    {
        m_h->open("/contact");
        QWidget *page = m_h->page();
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QWidget *>("facebook"), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QWidget *>("email"), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QWidget *>("phone"), Qt::LeftButton);
        QCOMPARE(m_h->host().opened, QStringList{"https://www.facebook.com/lumivomath"});
        QCOMPARE(page->findChild<ui::StyledLabel *>("facebookText")->text(),
                 QString("Facebook хуудас"));
        QCOMPARE(page->findChild<ui::StyledLabel *>("emailText")->text(),
                 QString("info@lumivo.mn"));
    }
};

QTEST_MAIN(TestProPages)
#include "tst_pro_pages.moc"
