// The student pages against a scripted server: code entry, the avatar, adding (and a full
// device), choosing and removing a student, code recovery and the profile.
#include "student_test_app.h"

#include "support/scripted_server.h"

#include "accounts/students/add_student_page.h"
#include "accounts/students/avatar_choice.h"
#include "accounts/students/profile_page.h"
#include "accounts/students/student_card.h"
#include "accounts/students/student_forgot_page.h"
#include "accounts/students/student_model.h"
#include "accounts/students/students_page.h"
#include "net/token_vault.h"
#include "results/results_store.h"
#include "ui/app_dialog.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/exercise_tile.h"
#include "ui/labeled_input.h"
#include "ui/lazy_flow_grid.h"
#include "ui/message_dialog.h"
#include "ui/pill_button.h"
#include "ui/round_avatar.h"
#include "ui/round_icon_button.h"
#include "ui/styled_label.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

using namespace lumivo;
using namespace lumivo::accounts;
using namespace lumivo::net;

namespace {

QString boxesOf(const StudentCodeEntry &entry)
{
    QString text;
    for (int i = 0; i < StudentCodeEntry::kLength; ++i)
        text.append(entry.box(i));
    return text;
}

// Digits as typed; 'b' is Backspace.
void applyKeys(StudentCodeEntry &entry, const QString &keys)
{
    for (QChar key : keys) {
        if (key == QLatin1Char('b'))
            entry.backspace();
        else
            entry.typeDigit(key);
    }
}

// A key as the platform delivers it: to the focus widget, or to the window without one.
void pressKey(shell::Application &app, Qt::Key key)
{
    QWidget *focus = app.window().focusWidget();
    QTest::keyClick(focus ? focus : &app.window(), key);
}

void typeInWindow(QWidget *target, const QString &keys)
{
    for (QChar key : keys) {
        if (key == QLatin1Char('b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, key.toLatin1());
    }
}

QJsonObject loginAnswer(const QString &status, const QString &reason, const QJsonObject &data = {})
{
    return QJsonObject{
        {"softwareStudentLoginV3",
         QJsonObject{{"status", status},
                     {"reason", reason.isEmpty() ? QJsonValue() : QJsonValue(reason)},
                     {"data", data.isEmpty() ? QJsonValue() : QJsonValue(data)}}}};
}

QJsonObject studentMode(const QJsonArray &students = {})
{
    return QJsonObject{{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
                       {"students", students}};
}

QString message(shell::Application &app)
{
    const state::MsgView msg(app.store().state());
    return msg.open() ? msg.desc() : QString();
}

} // namespace

class TestStudentPages : public QObject
{
    Q_OBJECT

    ScriptedServer m_server;

    // Requests of one operation (a signed-in start also checks the sign-in).
    QList<HttpRequest> requestsOf(const QString &operation) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest &r : m_server.requests) {
            if (r.operationName() == operation)
                found.append(r);
        }
        return found;
    }
    qsizetype indexOf(const QString &operation) const
    {
        for (qsizetype i = 0; i < m_server.requests.size(); ++i) {
            if (m_server.requests.at(i).operationName() == operation)
                return i;
        }
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        QVERIFY(m_server.listen());
    }

    void init()
    {
        m_server.requests.clear();
        m_server.setHandler({});
    }

    void codeEntryRules_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<int>("cursor");
        QTest::newRow("six digits fill the boxes") << "123456"
                                                   << "123456" << 5;
        QTest::newRow("a seventh digit overwrites the last box") << "1234567"
                                                                 << "123457" << 5;
        QTest::newRow("backspace on the first box does nothing") << "b"
                                                                 << "      " << 0;
        QTest::newRow("backspace after one digit blanks it") << "1b"
                                                             << "      " << 0;
        QTest::newRow("backspace on a filled last box stays there") << "123456b"
                                                                    << "12345 " << 5;
        QTest::newRow("the next backspace moves back") << "123456bb"
                                                       << "1234  " << 4;
        QTest::newRow("typing goes on after a backspace") << "123bb9"
                                                          << "19    " << 2;
    }

    void codeEntryRules()
    {
        QFETCH(QString, keys);
        QFETCH(QString, boxes);
        QFETCH(int, cursor);
        StudentCodeEntry entry;
        applyKeys(entry, keys);
        QCOMPARE(boxesOf(entry), boxes);
        QCOMPARE(entry.cursor(), cursor);
        QCOMPARE(entry.code(), boxes.trimmed());
    }

    void teacherEntryCodeSetting()
    {
        QCOMPARE(resolveTeacherEntryCode({}, {}), QString("742586"));
        QCOMPARE(resolveTeacherEntryCode({{"teacherEntryCode", "111222"}}, {}), QString("111222"));
        QCOMPARE(resolveTeacherEntryCode({{"teacherEntryCode", "111222"}}, "333444"),
                 QString("333444"));
        // Anything but six digits is no code.
        QCOMPARE(resolveTeacherEntryCode({{"teacherEntryCode", "12345"}}, "abcdef"),
                 QString("742586"));
    }

    void keysComeFromTheWholeWindowButNotUnderAMessage()
    {
        auto app = startApp(m_server.base(), studentMode());
        app->router().navigate("/students/add");
        auto *page = shownPage<AddStudentPage>(*app);
        QVERIFY(page);
        QCOMPARE(page->chosenAvatar(), kDefaultAvatarIndex);

        // The keys reach the page wherever the focus is (here: the header's back button).
        QWidget *elsewhere = page->findChild<ui::RoundIconButton *>();
        QVERIFY(elsewhere);
        elsewhere->setFocus();
        typeInWindow(elsewhere, "1234567b");
        QCOMPARE(boxesOf(page->entry()), QString("12345 "));
        typeInWindow(elsewhere, "b9");
        QCOMPARE(boxesOf(page->entry()), QString("12349 "));

        // Under an open message, digits and Backspace do nothing and Enter only closes it.
        app->store().dispatch("msg/show", QJsonObject{{"type", "error"}, {"desc", "x"}});
        typeInWindow(elsewhere, "8b");
        QTest::keyClick(elsewhere, Qt::Key_Return);
        QCOMPARE(boxesOf(page->entry()), QString("12349 "));
        QVERIFY(!state::MsgView(app->store().state()).open());
        QVERIFY(m_server.requests.isEmpty());

        // Five digits: the code is incorrect and nothing is sent.
        QTest::keyClick(elsewhere, Qt::Key_Return);
        QCOMPARE(message(*app), QString("The code you entered is incorrect!"));
        QVERIFY(m_server.requests.isEmpty());

        // A key pressed under the message, then the message closed with the pointer: the
        // next key, which reaches the window itself, is not lost.
        pressKey(*app, Qt::Key_5);
        ui::MessageDialog *shown = nullptr;
        for (auto *dialog : app->window().findChildren<ui::MessageDialog *>())
            shown = dialog->isOpen() ? dialog : shown;
        QVERIFY(shown);
        QTest::mouseClick(shown->findChild<ui::BigButton *>(), Qt::LeftButton);
        QVERIFY(!state::MsgView(app->store().state()).open());
        if (QWidget *focus = app->window().focusWidget())
            focus->clearFocus(); // as when nothing on the page takes the focus back
        pressKey(*app, Qt::Key_7);
        QCOMPARE(boxesOf(page->entry()), QString("123497"));
    }

    void teacherEntryCodeOpensTeacherSignIn()
    {
        auto app = startApp(m_server.base(), studentMode());
        app->router().navigate("/students/add");
        typeInWindow(&app->window(), "742586");
        QTest::keyClick(&app->window(), Qt::Key_Enter);
        QCOMPARE(app->router().path(), QString("/teacher/login"));
        QVERIFY(m_server.requests.isEmpty());
    }

    void deviceLimitReached()
    {
        auto app = startApp(m_server.base(), studentMode());
        m_server.setHandler([](const HttpRequest &) { return std::nullopt; }); // held
        app->router().navigate("/students/add");
        auto *page = shownPage<AddStudentPage>(*app);
        typeInWindow(&app->window(), "100001");
        auto *button = page->findChild<ui::BigButton *>("continueButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_server.waitForRequests(1));
        QVERIFY(page->isBusy());
        QVERIFY(button->isBusy());
        // While busy another submit sends nothing.
        QTest::keyClick(&app->window(), Qt::Key_Return);

        const HttpRequest &request = m_server.requests.first();
        QCOMPARE(request.operationName(), QString("SOFTWARE_STUDENT_LOGIN"));
        QVERIFY(request.path.startsWith("/school/"));
        const QJsonObject input = request.variables().value("input").toObject();
        QCOMPARE(input.value("studentCode").toString(), QString("100001"));
        QCOMPARE(input.value("softwareCode").toString(), QString("LUMIVO_MEMORY"));
        QCOMPARE(input.value("deviceId").toString(),
                 state::GeneralView(app->store().state()).deviceId());
        QVERIFY(!input.value("deviceId").toString().isEmpty());

        m_server.answer(0, HttpAnswer::data(loginAnswer("failed", "DEVICE_LIMIT_REACHED")));
        QVERIFY(QTest::qWaitFor([&] { return !page->isBusy(); }, 5000));
        QCOMPARE(m_server.requests.size(), 1);
        QCOMPARE(message(*app), QString("Device limit exceeded. Login is not available"));
        QVERIFY(!button->isBusy());
        QVERIFY(state::studentList(app->store().state()).isEmpty());
        QVERIFY(app->context().tokens.studentTokens().isEmpty());
        // Closing the message stays on the page.
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/students/add"));
    }

    void otherAnswersOfTheCodeEntry_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no answer object")
            << QByteArray(R"({"data":{"softwareStudentLoginV3":null}})") << "Login error";
        QTest::newRow("unknown code") << QByteArray(
            R"({"data":null,"errors":[{"message":"no such code","extensions":{"code":"NOT_FOUND"}}]})")
                                      << "The value you entered was not found!";
    }

    void otherAnswersOfTheCodeEntry()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        m_server.setHandler([answer](const HttpRequest &) {
            return std::optional<HttpAnswer>(HttpAnswer{200, answer, {}});
        });
        auto app = startApp(m_server.base(), studentMode());
        app->router().navigate("/students/add");
        auto *page = shownPage<AddStudentPage>(*app);
        typeInWindow(&app->window(), "100009");
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !message(*app).isEmpty(); }, 5000));
        QCOMPARE(message(*app), shown);
        QVERIFY(!page->isBusy());
        QVERIFY(state::studentList(app->store().state()).isEmpty());
    }

    void addedStudentComesFirstWithItsAvatarAndTokens()
    {
        const QJsonObject data{{"token", "acc-new"},
                               {"refreshToken", "ref-new"},
                               {"config", QJsonObject{}},
                               {"student",
                                QJsonObject{{"id", "s9"},
                                            {"code", "100001"},
                                            {"firstName", "Тэмүүлэн"},
                                            {"lastName", "Батбаяр"}}}};
        m_server.setHandler([data](const HttpRequest &) {
            return std::optional<HttpAnswer>(HttpAnswer::data(loginAnswer("success", {}, data)));
        });
        auto app
            = startApp(m_server.base(), studentMode({sampleStudent("s1", "100005", "Болд", 3)}));
        app->context().tokens.setSession({"current-acc", "current-ref"});
        app->router().navigate("/students/add");
        auto *page = shownPage<AddStudentPage>(*app);
        auto *avatars = page->findChild<AvatarChoice *>();
        QTest::mouseClick(avatars, Qt::LeftButton, {}, avatars->slotRect(0).center());
        QCOMPARE(page->chosenAvatar(), 0);
        typeInWindow(&app->window(), "100001");
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !message(*app).isEmpty(); }, 5000));
        QCOMPARE(message(*app), QString("Student code 100001 was successfully registered"));

        const QList<QJsonObject> students = state::studentList(app->store().state());
        QCOMPARE(students.size(), 2);
        const QJsonObject added = students.first();
        QCOMPARE(added.value("id").toString(), QString("s9"));
        QCOMPARE(added.value("fullName").toString(), QString("Тэмүүлэн Батбаяр"));
        QCOMPARE(added.value("character").toInt(), 0);
        QCOMPARE(added.value("isSchool").toBool(), false);
        QCOMPARE(added.value("type").toString(), QString("student"));
        QCOMPARE(app->context().tokens.studentTokens("s9")->refreshToken, QString("ref-new"));
        // Adding signs nobody in: the current tokens are untouched.
        QCOMPARE(app->context().tokens.accessToken(), QString("current-acc"));
        QVERIFY(!state::UserView(app->store().state()).loggedIn());

        QTest::keyClick(&app->window(), Qt::Key_Return); // closes the message
        QCOMPARE(app->router().path(), QString("/students"));
        auto *list = shownPage<StudentsPage>(*app);
        QVERIFY(list);
        const QList<StudentCard *> cards = list->findChildren<StudentCard *>();
        QCOMPARE(cards.size(), 2);
    }

    void choosingAStudentLoadsItsTokens()
    {
        auto app = startApp(m_server.base(),
                            studentMode({sampleStudent("s1", "100005", "Болд", 0),
                                         sampleStudent("s2", "100006", "Сараа", 4)}));
        m_server.setHandler([](const HttpRequest &) {
            return std::optional<HttpAnswer>(
                HttpAnswer::data({{"softwareUserVerifyAccessTokenV3", true}}));
        });
        app->context().tokens.setStudentTokens("s2", {"acc-s2", "ref-s2"});
        app->router().navigate("/students");
        auto *card = shownPage<StudentsPage>(*app)->findChild<StudentCard *>("student-s2");
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card::kWidth / 2, card::kHeight - 30));
        QCOMPARE(app->router().path(), QString("/exercises"));
        const state::UserView user(app->store().state());
        QVERIFY(user.loggedIn());
        QCOMPARE(user.id(), QString("s2"));
        QCOMPARE(app->context().tokens.accessToken(), QString("acc-s2"));
        QCOMPARE(app->context().tokens.refreshToken(), QString("ref-s2"));
        // The exercises page checks the sign-in with the chosen student's token.
        QVERIFY(m_server.waitForRequests(1));
        QCOMPARE(m_server.requests.first().header("authorization"), QByteArray("Bearer2 acc-s2"));
    }

    // A device may hold thousands of students: cards exist only near the view, and the ones
    // scrolled to work like the first.
    void longListsMakeOnlyTheCardsInView()
    {
        QJsonArray students;
        for (int i = 0; i < 3000; ++i)
            students.append(
                sampleStudent(QString("s%1").arg(i), QString::number(200000 + i), "Болд", i % 12));
        auto app = startApp(m_server.base(), studentMode(students));
        app->window().show();
        app->router().navigate("/students");
        auto *page = shownPage<StudentsPage>(*app);
        auto *grid = page->findChild<ui::LazyFlowGrid *>();
        QCOMPARE(grid->count(), 3001); // and the card that adds one
        QVERIFY(grid->madeCount() > 0);
        QVERIFY2(grid->madeCount() < 100, qPrintable(QString::number(grid->madeCount())));

        auto *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(
            QTest::qWaitFor([&] { return page->findChild<AddStudentCard *>("addStudentCard"); }));
        QVERIFY(grid->madeCount() < 100);
        QVERIFY(!grid->itemWidget(0)); // dropped once far away

        auto *last = page->findChild<StudentCard *>("student-s2999");
        QVERIFY(last);
        QVERIFY(last->isVisible());
        QTest::mouseClick(last->deleteButton(), Qt::LeftButton);
        QCOMPARE(page->pendingRemoval().value("id").toString(), QString("s2999"));
    }

    void secondHalfOfADoubleClickDoesNothingOnTheNextPage()
    {
        auto app
            = startApp(m_server.base(), studentMode({sampleStudent("s1", "100005", "Болд", 0)}));
        m_server.setHandler([](const HttpRequest &) {
            return std::optional<HttpAnswer>(
                HttpAnswer::data({{"softwareUserVerifyAccessTokenV3", true}}));
        });
        app->router().navigate("/students");
        auto *card = shownPage<StudentsPage>(*app)->findChild<StudentCard *>("student-s1");
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card::kWidth / 2, card::kHeight - 30));
        QCOMPARE(app->router().path(), QString("/exercises"));

        // The rest of a double click whose first click chose the student reaches a tile of
        // the exercises page: it opens nothing.
        auto *tile = app->child<ui::ExerciseTile>("randomWords");
        QVERIFY(tile);
        const QPointF at = tile->rect().center();
        const QPointF global = tile->mapToGlobal(at);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick,
                                at,
                                global,
                                Qt::LeftButton,
                                Qt::LeftButton,
                                Qt::NoModifier);
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &doubleClick);
        QApplication::sendEvent(tile, &release);
        QCOMPARE(app->router().path(), QString("/exercises"));
        // A click of its own does open it.
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/exercises/main/randomWords"));
    }

    void removalAsksFirstAndSignsTheStudentOut_data()
    {
        QTest::addColumn<bool>("serverAgrees");
        QTest::newRow("signed out on the server") << true;
        QTest::newRow("sign-out fails: the student stays") << false;
    }

    void removalAsksFirstAndSignsTheStudentOut()
    {
        QFETCH(bool, serverAgrees);
        auto app = startApp(m_server.base(),
                            studentMode({sampleStudent("s1", "100005", "Болд", 1),
                                         sampleStudent("s2", "100006", "Сараа", 2)}));
        m_server.setHandler([](const HttpRequest &) { return std::nullopt; });
        net::TokenVault &vault = app->context().tokens;
        vault.setStudentTokens("s1", {"acc-s1", "ref-s1"});
        results::RunResult kept;
        for (const char *id : {"s1", "s2"}) {
            kept.principal = id;
            app->results().record(kept);
        }
        app->router().navigate("/students");
        auto *page = shownPage<StudentsPage>(*app);
        auto *card = page->findChild<StudentCard *>("student-s1");

        // "no" closes the question and keeps everything.
        QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
        ui::ConfirmDialog *confirm = page->confirmDialog();
        QVERIFY(confirm->isOpen());
        QVERIFY(confirm->findChildren<ui::StyledLabel *>().size() >= 2);
        bool asked = false;
        for (auto *label : confirm->findChildren<ui::StyledLabel *>())
            asked |= label->text()
                     == "Are you sure to delete student Болд? Their results history on this "
                        "device is deleted too.";
        QVERIFY(asked);
        QTest::mouseClick(confirm->noButton(), Qt::LeftButton);
        QVERIFY(!confirm->isOpen());
        QCOMPARE(state::studentList(app->store().state()).size(), 2);
        QTest::qWait(50);
        QVERIFY(m_server.requests.isEmpty());

        // "yes" signs the student out on the server with its own token.
        QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
        QTest::mouseClick(confirm->yesButton(), Qt::LeftButton);
        QVERIFY(!confirm->isOpen());
        QVERIFY(m_server.waitForRequests(1));
        QCOMPARE(m_server.requests.first().operationName(), QString("SOFTWARE_USER_LOGOUT"));
        QCOMPARE(m_server.requests.first().header("authorization"), QByteArray("Bearer2 acc-s1"));
        QCOMPARE(app->api().studentInRemoval(), QJsonValue("s1"));
        QCOMPARE(state::studentList(app->store().state()).size(), 2); // not before the answer

        if (serverAgrees)
            m_server.answer(0, HttpAnswer::data({{"softwareUserLogoutV3", true}}));
        else
            m_server.answer(0, HttpAnswer::error("INTERNAL_SERVER_ERROR"));
        QVERIFY(QTest::qWaitFor([&] { return app->api().studentInRemoval().isNull(); }, 5000));
        const QList<QJsonObject> left = state::studentList(app->store().state());
        QCOMPARE(left.size(), serverAgrees ? 1 : 2);
        QCOMPARE(vault.hasStudentTokens("s1"), !serverAgrees);
        QCOMPARE(left.last().value("id").toString(), QString("s2"));
        // The history goes with the student, and only then.
        QCOMPARE(app->results().allRuns("s1").size(), serverAgrees ? 0 : 1);
        QCOMPARE(app->results().allRuns("s2").size(), 1);
        // The cards follow the list.
        QTRY_COMPARE(page->findChildren<StudentCard *>().size(), left.size());
        QVERIFY(vault.accessToken().isEmpty());
    }

    void recoveryPage()
    {
        m_server.setHandler([](const HttpRequest &) {
            return std::optional<HttpAnswer>(HttpAnswer::data({{"restoreCode", true}}));
        });
        auto app = startApp(m_server.base(), studentMode());
        app->router().navigate("/students/forgot");
        auto *page = shownPage<StudentForgotPage>(*app);
        QVERIFY(page);
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QCOMPARE(page->emailInput()->errorText(),
                 QString("No account found with the provided information."));
        page->emailInput()->lineEdit()->setText("parent@example");
        QCOMPARE(page->emailInput()->error(), QString("error.unauthenticated"));
        QTest::qWait(20);
        QVERIFY(m_server.requests.isEmpty());

        page->emailInput()->lineEdit()->setText("parent@example.com");
        QVERIFY(page->emailInput()->error().isEmpty());
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !message(*app).isEmpty(); }, 5000));
        QCOMPARE(m_server.requests.first().operationName(), QString("RESTORE_CODE"));
        QCOMPARE(m_server.requests.first().variables().value("email").toString(),
                 QString("parent@example.com"));
        QCOMPARE(message(*app), QString("Please check your email address!"));
        QTest::keyClick(&app->window(), Qt::Key_Return);
        QCOMPARE(app->router().path(), QString("/students/add"));
    }

    void profileOfAStudent()
    {
        QJsonObject student = sampleStudent("s1", "100005", "Болд", 0);
        QJsonObject record = studentMode({student});
        record.insert("user", student);
        auto app = startApp(m_server.base(), record, "mn-mn");
        app->context().tokens.setStudentTokens("s1", {"acc-s1", "ref-s1"});
        app->router().navigate("/profile");
        auto *page = shownPage<ProfilePage>(*app);
        QVERIFY(page);
        // Avatar index 0 is an avatar like any other.
        auto *avatar = page->findChild<ui::RoundAvatar *>("avatar");
        QCOMPARE(avatar->avatar().kind, state::Avatar::ListPicture);
        QCOMPARE(avatar->avatar().picture, QString("/images/general/avatar1.png"));
        QVERIFY(page->findChild<ProfileRow *>("contactRow"));
        QVERIFY(!page->findChild<ProfileRow *>("helpRow"));
        QVERIFY(!page->findChild<ProfileRow *>("notificationsRow"));

        // The language chooser switches at once and keeps the choice.
        QTest::mouseClick(page->findChild<ProfileRow *>("languageRow"), Qt::LeftButton);
        QVERIFY(page->languageDialog()->isOpen());
        auto *current = page->languageDialog()->findChild<ProfileRow *>("language-mn-mn");
        QVERIFY(current->isChecked());
        QTest::mouseClick(page->languageDialog()->findChild<ProfileRow *>("language-en-us"),
                          Qt::LeftButton);
        QCOMPARE(app->translator().language(), QString("en-us"));
        QCOMPARE(state::GeneralView(app->store().state()).language(), QString("en-us"));
        QVERIFY(QTest::qWaitFor([&] { return shownPage<ProfilePage>(*app) != page; }, 2000));
        page = shownPage<ProfilePage>(*app);
        QCOMPARE(page->footerButton()->text(), QString("Switch users"));

        // Switching users asks nothing of the server and keeps the student's tokens.
        QTest::mouseClick(page->footerButton(), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/students"));
        QVERIFY(!state::UserView(app->store().state()).loggedIn());
        QVERIFY(app->context().tokens.hasStudentTokens("s1"));
        QCOMPARE(state::studentList(app->store().state()).size(), 1);
        QTest::qWait(50);
        QCOMPARE(m_server.requests.size(), requestsOf("SOFTWARE_USER_VERIFY_ACCESS_TOKEN").size());
    }

    void profileSignOut_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("serverAgrees");
        QTest::newRow("pro user") << "graduated"
                                  << "USER_LOGOUT" << true;
        QTest::newRow("teacher") << "teacher"
                                 << "SOFTWARE_USER_LOGOUT" << true;
        QTest::newRow("failed sign-out keeps the user") << "graduated"
                                                        << "USER_LOGOUT" << false;
    }

    void profileSignOut()
    {
        QFETCH(QString, mode);
        QFETCH(QString, operation);
        QFETCH(bool, serverAgrees);
        const QJsonObject user{{"id", "u1"},
                               {"fullName", "зочин хэрэглэгч"},
                               {"type", mode},
                               {"code", 42},
                               {"avatar", ""},
                               {"loggedIn", true},
                               {"isSchool", false}};
        auto app = startApp(
            m_server.base(),
            {{"general", QJsonObject{{"language", "en-us"}, {"mode", mode}}}, {"user", user}});
        m_server.setHandler([](const HttpRequest &) { return std::nullopt; });
        app->context().tokens.setSession({"acc-u1", "ref-u1"});
        app->router().navigate("/profile");
        auto *page = shownPage<ProfilePage>(*app);
        auto *avatar = page->findChild<ui::RoundAvatar *>("avatar");
        QCOMPARE(avatar->avatar().kind, state::Avatar::Initial);
        QCOMPARE(avatar->avatar().initial, QString("З"));
        QCOMPARE(bool(page->findChild<ProfileRow *>("notificationsRow")), mode == "graduated");
        QCOMPARE(page->findChild<ui::StyledLabel *>("code")->text(), QString("Code: 42"));

        QTest::mouseClick(page->footerButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return indexOf(operation) >= 0; }, 5000));
        const qsizetype sent = indexOf(operation);
        QVERIFY(m_server.requests.at(sent).path.startsWith(mode == "graduated" ? "/account/"
                                                                               : "/school/"));
        QVERIFY(page->footerButton()->isBusy());
        // Still signed in while the server has not answered.
        QVERIFY(state::UserView(app->store().state()).loggedIn());
        if (serverAgrees) {
            m_server.answer(
                sent,
                HttpAnswer::data(
                    {{mode == "graduated" ? "userLogout" : "softwareUserLogoutV3", true}}));
            QVERIFY(QTest::qWaitFor([&] { return app->router().path() == "/"; }, 5000));
            QVERIFY(!state::UserView(app->store().state()).loggedIn());
            QVERIFY(app->context().tokens.refreshToken().isEmpty());
        } else {
            m_server.answer(sent, HttpAnswer::error("INTERNAL", 200, "Server trouble"));
            QVERIFY(QTest::qWaitFor([&] { return !page->footerButton()->isBusy(); }, 5000));
            QVERIFY(state::UserView(app->store().state()).loggedIn());
            QCOMPARE(app->router().path(), QString("/profile"));
            QCOMPARE(message(*app), QString("Server trouble"));
        }
    }
};

QTEST_MAIN(TestStudentPages)
#include "tst_student_pages.moc"
