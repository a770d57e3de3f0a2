// The student flows against the real local service, as a user does them: add the demo
// students, choose one, switch users, remove one; and the profile's sign-out.
#include "student_test_app.h"

#include "support/local_service.h"

#include "accounts/students/add_student_page.h"
#include "accounts/students/avatar_choice.h"
#include "accounts/students/profile_page.h"
#include "accounts/students/student_card.h"
#include "accounts/students/students_page.h"
#include "net/operations.h"
#include "net/token_vault.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/exercise_tile.h"
#include "ui/focusable.h"
#include "ui/lazy_flow_grid.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/select_box.h"

#include <QApplication>
#include <QLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace lumivo;
using namespace lumivo::accounts;
using namespace lumivo::net;

namespace {

QString message(shell::Application &app)
{
    const state::MsgView msg(app.store().state());
    return msg.open() ? msg.desc() : QString();
}

} // namespace

class TestStudentFlows : public QObject
{
    Q_OBJECT

    LocalService m_service;

    // One operation sent by hand with its full text: what the server thinks of a token.
    QJsonObject post(const QString &endpoint,
                     Operation operation,
                     const QString &accessToken,
                     const QJsonObject &variables = {})
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_service.baseUrl() + "/" + endpoint + "/api"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("authorization", "Bearer2 " + accessToken.toUtf8());
        const OperationInfo &info = operationInfo(operation);
        const QJsonObject body{
            {"operationName", info.name}, {"query", info.text}, {"variables", variables}};
        QNetworkReply *reply
            = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            qWarning("No answer from the service within 10 s");
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

    QString firstErrorCode(const QJsonObject &answer)
    {
        return answer.value("errors")
            .toArray()
            .first()
            .toObject()
            .value("extensions")
            .toObject()
            .value("code")
            .toString();
    }

    void typeCode(shell::Application &app, const QString &code)
    {
        for (QChar digit : code)
            QTest::keyClick(&app.window(), digit.toLatin1());
    }

    // From the students page: the add card, an avatar, the code, Continue.
    void addStudent(shell::Application &app, const QString &code, int avatar)
    {
        QTest::mouseClick(shownPage<StudentsPage>(app)->findChild<AddStudentCard *>(),
                          Qt::LeftButton,
                          {},
                          QPoint(card::kWidth / 2, card::kHeight / 2));
        QCOMPARE(app.router().path(), QString("/students/add"));
        auto *page = shownPage<AddStudentPage>(app);
        auto *avatars = page->findChild<AvatarChoice *>();
        QTest::mouseClick(avatars, Qt::LeftButton, {}, avatars->slotRect(avatar).center());
        typeCode(app, code);
        QTest::mouseClick(page->findChild<ui::BigButton *>("continueButton"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !message(app).isEmpty(); }, 20000));
        QCOMPARE(message(app), QString("Student code %1 was successfully registered").arg(code));
        QTest::keyClick(&app.window(), Qt::Key_Return);
        QCOMPARE(app.router().path(), QString("/students"));
    }

    // A key to whatever has the focus, as a keyboard does.
    void press(shell::Application &app, Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &app.window(), key);
    }

    // Tabs until the focus is on a widget that `is` accepts; the ring must show on it.
    template<typename Is>
    bool tabTo(shell::Application &app, Is is)
    {
        for (int i = 0; i < 60; ++i) {
            press(app, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (focus && is(focus))
                return ui::showsFocusRing(focus);
        }
        return false;
    }
    bool tabToName(shell::Application &app, const QString &name)
    {
        return tabTo(app, [&](QWidget *w) { return w->objectName() == name; });
    }

    StudentCard *firstCard(shell::Application &app)
    {
        auto *grid = shownPage<StudentsPage>(app)->findChild<ui::LazyFlowGrid *>();
        return qobject_cast<StudentCard *>(grid->itemWidget(0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        if (const QString why = m_service.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // From a fresh start to a level's settings and its run with the keyboard alone.
    void keyboardOnlyWalk()
    {
        auto app = std::make_unique<TestApp>(
            TestAppOptions{.server = m_service.baseUrl(), .language = "mn-mn", .waitActive = true});
        app->open("/");
        // Home: the language box opens on Enter, the arrows choose English.
        QVERIFY(tabTo(*app, [](QWidget *w) {
            return w->metaObject()->className() == QByteArray("lumivo::shell::LanguagePicker");
        }));
        press(*app, Qt::Key_Return);
        press(*app, Qt::Key_Down);
        press(*app, Qt::Key_Return);
        QCOMPARE(app->context().translator.language(), QString("en-us"));
        // The page is built again in English, with the focus where it was.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("languagePicker"));
        QVERIFY(tabToName(*app, "studentButton"));
        press(*app, Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/students"));

        // Add a student with a code: the add card, an avatar by the arrows, the code, Enter.
        QVERIFY(tabToName(*app, "addStudentCard"));
        press(*app, Qt::Key_Space);
        QCOMPARE(app->router().path(), QString("/students/add"));
        QVERIFY(tabToName(*app, "avatars"));
        press(*app, Qt::Key_Home);
        press(*app, Qt::Key_Right);
        QCOMPARE(shownPage<AddStudentPage>(*app)->chosenAvatar(), 1);
        for (char digit : QByteArray("100001"))
            QTest::keyClick(QApplication::focusWidget(), digit);
        press(*app, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !message(*app).isEmpty(); }, 20000));
        press(*app, Qt::Key_Return); // closes the message
        QCOMPARE(app->router().path(), QString("/students"));

        // Choose it; open the first exercise's ladder, its first level, then Start.
        QVERIFY(tabTo(*app, [](QWidget *w) { return qobject_cast<StudentCard *>(w); }));
        press(*app, Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/exercises"));

        // The avatar opens the profile; its language chooser answers the arrows, Enter and
        // Escape, and hands the focus back to its row, also in the page built again.
        QVERIFY(tabToName(*app, "avatar"));
        press(*app, Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/profile"));
        QVERIFY(tabToName(*app, "languageRow"));
        press(*app, Qt::Key_Return);
        auto *languages = shownPage<ProfilePage>(*app)->languageDialog();
        QVERIFY(languages->isOpen());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("language-en-us"));
        press(*app, Qt::Key_Escape);
        QVERIFY(!languages->isOpen());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("languageRow"));
        press(*app, Qt::Key_Space);
        QVERIFY(languages->isOpen());
        press(*app, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("language-kk-mn"));
        press(*app, Qt::Key_Return);
        QCOMPARE(app->context().translator.language(), QString("kk-mn"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("languageRow"));
        QVERIFY(tabTo(*app, [](QWidget *w) { return qobject_cast<ui::RoundIconButton *>(w); }));
        press(*app, Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/exercises"));

        QVERIFY(tabTo(*app, [](QWidget *w) { return qobject_cast<ui::ExerciseTile *>(w); }));
        const QString firstTile = QApplication::focusWidget()->objectName();
        press(*app, Qt::Key_Right); // the arrows walk the tiles
        QVERIFY(QApplication::focusWidget()->objectName() != firstTile);
        press(*app, Qt::Key_Home);
        QCOMPARE(QApplication::focusWidget()->objectName(), firstTile);
        press(*app, Qt::Key_Return);
        QVERIFY(app->router().path() != QString("/exercises"));
        QVERIFY(tabToName(*app, "level1"));
        press(*app, Qt::Key_Return);
        // A setting by keyboard: the box opens on Enter, Down and Enter choose.
        QVERIFY(tabTo(*app, [](QWidget *w) { return qobject_cast<ui::SelectBox *>(w); }));
        auto *box = qobject_cast<ui::SelectBox *>(QApplication::focusWidget());
        const int before = box->currentIndex();
        press(*app, Qt::Key_Return);
        QVERIFY(box->isPopupOpen());
        press(*app, box->currentIndex() + 1 < box->options().size() ? Qt::Key_Down : Qt::Key_Up);
        press(*app, Qt::Key_Return);
        QVERIFY(!box->isPopupOpen());
        QVERIFY(box->currentIndex() != before);
        QVERIFY(box->hasFocus());
        QVERIFY(tabToName(*app, "startButton"));
        const QString settingsPath = app->router().path();
        press(*app, Qt::Key_Return);
        QTRY_VERIFY(app->router().path() != settingsPath);
    }

    void addChooseSwitchAndRemove()
    {
        auto app = startApp(m_service.baseUrl());
        QTest::mouseClick(app->frame().findChild<QWidget *>("studentButton"), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/students"));

        addStudent(*app, "100002", 1);
        addStudent(*app, "100001", 4);
        const QList<QJsonObject> students = state::studentList(app->store().state());
        QCOMPARE(students.size(), 2);
        QCOMPARE(students.first().value("code").toString(), QString("100001"));
        QCOMPARE(students.first().value("isSchool").toBool(), false);
        QCOMPARE(students.first().value("character").toInt(), 4);
        QCOMPARE(students.last().value("isSchool").toBool(), true); // the school programme
        QCOMPARE(students.last().value("fullName").toString(), QString("Анужин Ганбаатар"));
        const QString id = studentKey(students.first().value("id"));
        const TokenPair tokens = *app->context().tokens.studentTokens(id);
        QVERIFY(!tokens.accessToken.isEmpty());

        // The newest card comes first; choosing it opens the exercises.
        StudentCard *card = firstCard(*app);
        QCOMPARE(card->student().value("code").toString(), QString("100001"));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card::kWidth / 2, card::kHeight - 30));
        QCOMPARE(app->router().path(), QString("/exercises"));
        QCOMPARE(state::UserView(app->store().state()).id(), id);
        QCOMPARE(app->context().tokens.accessToken(), tokens.accessToken);
        QTest::qWait(300); // the exercises page's sign-in check
        QVERIFY(state::UserView(app->store().state()).loggedIn());

        // Switch users on the profile: back to the students, nothing lost.
        app->router().navigate("/profile");
        QTest::mouseClick(shownPage<ProfilePage>(*app)->footerButton(), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/students"));
        QCOMPARE(state::studentList(app->store().state()).size(), 2);
        QVERIFY(app->context().tokens.hasStudentTokens(id));
        QVERIFY(post("school", Operation::SoftwareUserVerifyAccessToken, tokens.accessToken)
                    .value("data")
                    .toObject()
                    .value("softwareUserVerifyAccessTokenV3")
                    .toBool());

        // Removal ends the student's sign-in on the server.
        auto *page = shownPage<StudentsPage>(*app);
        QTest::mouseClick(firstCard(*app)->deleteButton(), Qt::LeftButton);
        QTest::mouseClick(page->confirmDialog()->yesButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return state::studentList(app->store().state()).size() == 1; }, 20000));
        QVERIFY(!app->context().tokens.hasStudentTokens(id));
        QCOMPARE(firstErrorCode(
                     post("school", Operation::SoftwareUserVerifyAccessToken, tokens.accessToken)),
                 QString("INVALID_TOKEN"));
        QTRY_COMPARE(page->findChildren<StudentCard *>().size(), 1);
    }

    void profileSignOut_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("pro user") << "graduated";
        QTest::newRow("teacher") << "teacher";
    }

    void profileSignOut()
    {
        QFETCH(QString, mode);
        const bool pro = mode == "graduated";
        auto app = startApp(m_service.baseUrl());
        app->store().dispatch("change/mode", mode);
        const QString deviceId = state::GeneralView(app->store().state()).deviceId();

        // Signed in as the sign-in pages do it.
        std::optional<ApiResult> signIn;
        if (pro) {
            app->context().api.run(Operation::UserLogin,
                                   {{"input",
                                     QJsonObject{{"deviceId", deviceId},
                                                 {"params",
                                                  QJsonObject{{"username", "pro@example.com"},
                                                              {"password", "pro-pass-123"}}}}}},
                                   nullptr,
                                   [&](const ApiResult &r) { signIn = r; });
        } else {
            app->context().api.run(Operation::TeacherLogin,
                                   {{"input",
                                     QJsonObject{{"username", "teacher@example.com"},
                                                 {"password", "teacher-pass"},
                                                 {"softwareCode", "LUMIVO_MEMORY"},
                                                 {"deviceId", deviceId}}}},
                                   nullptr,
                                   [&](const ApiResult &r) { signIn = r; });
        }
        QVERIFY(QTest::qWaitFor([&] { return signIn.has_value(); }, 20000));
        QVERIFY(signIn->ok());
        TokenPair tokens;
        QJsonObject user;
        if (pro) {
            const QJsonObject data
                = signIn->data.value("userLoginV3").toObject().value("userData").toObject();
            tokens = {data.value("accessToken").toString(), data.value("refreshToken").toString()};
            const QJsonObject account = data.value("user").toObject();
            user = {{"id", account.value("id")},
                    {"fullName", account.value("fullName")},
                    {"email", account.value("email")},
                    {"code", account.value("userNo")},
                    {"avatar", ""},
                    {"type", "graduated"},
                    {"isSchool", false}};
        } else {
            const QJsonObject data = signIn->data.value("teacherLoginV3").toObject();
            tokens = {data.value("token").toString(), data.value("refreshToken").toString()};
            user = {{"id", data.value("admin").toObject().value("id")},
                    {"fullName", data.value("admin").toObject().value("fullName")},
                    {"type", "teacher"}};
        }
        app->context().tokens.setSession(tokens);
        app->store().dispatch("change/user", user);
        QCOMPARE(app->router().path(), QString("/exercises"));

        app->router().navigate("/profile");
        auto *page = shownPage<ProfilePage>(*app);
        QCOMPARE(page->footerButton()->text(), QString("Close"));
        QTest::mouseClick(page->footerButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return app->router().path() == "/"; }, 20000));
        QVERIFY(!state::UserView(app->store().state()).loggedIn());
        QVERIFY(app->context().tokens.refreshToken().isEmpty());
        const QJsonObject check
            = pro ? post("account", Operation::UserVerifyAccessToken, tokens.accessToken)
                  : post("school", Operation::SoftwareUserVerifyAccessToken, tokens.accessToken);
        QCOMPARE(firstErrorCode(check), QString("INVALID_TOKEN"));
    }
};

QTEST_MAIN(TestStudentFlows)
#include "tst_student_flows.moc"
