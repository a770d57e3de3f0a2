// What a screen reader is told about the painted controls of real pages, read through Qt's
// accessibility interface as the platform bridge reads it.

#include "support/test_app.h"
#include "support/test_student.h"

#include "shell/language_picker.h"
#include "ui/accessibility.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/message_dialog.h"
#include "ui/page_header.h"
#include "ui/round_icon_button.h"
#include "ui/select_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QJsonObject>
#include <QTest>

using namespace lumivo;

namespace {

// One control as the test expects it read.
struct Read
{
    QString control; // object name on the page; "back" is the header's back button
    QAccessible::Role role;
    QString name;
    QString description = {}; // contained in the description
    bool unavailable = false;
};

const QJsonObject kPupil{{"id", "s7"},
                         {"firstName", "Батбаяр"},
                         {"lastName", "Дорж"},
                         {"code", "100007"},
                         {"type", "student"},
                         {"loggedIn", true},
                         {"character", 2}};

// The pages of the table, each reached the way a user reaches it.
std::unique_ptr<TestApp> openPage(const QString &page, const QString &language)
{
    auto app = std::make_unique<TestApp>(TestAppOptions{.language = language});
    if (page == "home")
        return app;
    if (page == "help") {
        app->dispatch(state::actions::changeMode(state::Mode::Graduated));
        app->dispatch(state::actions::changeUser(
            QJsonObject{{"id", "42"}, {"type", "graduated"}, {"loggedIn", true}}));
        app->open("/graduated/help");
        return app;
    }
    app->dispatch(state::actions::changeMode(state::Mode::Student));
    app->dispatch(state::actions::addStudent(kPupil));
    if (page == "students") {
        app->open("/students");
        return app;
    }
    app->dispatch(state::actions::changeUser(kPupil));
    app->store().dispatch("save/student today time",
                          QJsonObject{{"userId", "s7"},
                                      {"date", app->context().clock.today()},
                                      {"mainExerciseKey", "randomNumbers"},
                                      {"value", 12.5}});
    app->open(page == "ladder" ? "/exercises/main/randomNumbers" : "/exercises");
    return app;
}

QWidget *find(TestApp &app, const QString &name)
{
    // "=Text": the control read by that name (a row made of labels has no object name).
    if (name.startsWith('=')) {
        for (QWidget *widget : app.page()->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
            if (iface && iface->role() != QAccessible::StaticText
                && iface->text(QAccessible::Name) == name.mid(1))
                return widget;
        }
        return nullptr;
    }
    if (name == "back") {
        auto *header = app.page()->findChild<ui::PageHeader *>();
        return header ? header->backButton() : nullptr;
    }
    return app.page()->findChild<QWidget *>(name);
}

void compareRead(QWidget *widget, const Read &expected)
{
    QVERIFY2(widget, qPrintable(expected.control));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), expected.role);
    QCOMPARE(iface->text(QAccessible::Name), expected.name);
    const QString description = iface->text(QAccessible::Description);
    QVERIFY2(description.contains(expected.description), qPrintable(description));
    QCOMPARE(bool(iface->state().disabled), expected.unavailable);
    QVERIFY(iface->state().focusable);
}

} // namespace

Q_DECLARE_METATYPE(QList<Read>)

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesDescribeTheirControls_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<Read>>("reads");
        const auto B = QAccessible::Button;
        QTest::newRow("home en") << "en-us"
                                 << "home"
                                 << QList<Read>{{"studentButton", B, "Student"},
                                                {"proButton", B, "Pro"}};
        QTest::newRow("home mn") << "mn-mn"
                                 << "home" << QList<Read>{{"studentButton", B, "Сурагч"}};
        QTest::newRow("students en") << "en-us"
                                     << "students"
                                     << QList<Read>{{"student-s7", B, "Батбаяр Дорж", "100007"},
                                                    {"delete", B, "Delete student Батбаяр Дорж"},
                                                    {"addStudentCard", B, "Add student"},
                                                    {"back", B, "Back"}};
        QTest::newRow("students mn") << "mn-mn"
                                     << "students"
                                     << QList<Read>{{"delete", B, "Сурагч устгах: Батбаяр Дорж"},
                                                    {"addStudentCard", B, "Сурагч нэмэх"},
                                                    {"back", B, "Буцах"}};
        QTest::newRow("exercises en")
            << "en-us"
            << "exercises"
            << QList<Read>{
                   {"randomNumbers", B, "Random Numbers", "Practised 12 of 30 minutes today"},
                   {"avatar", B, "Profile"}};
        QTest::newRow("exercises kk") << "kk-mn"
                                      << "exercises"
                                      << QList<Read>{{"randomNumbers",
                                                      B,
                                                      "Кездейсоқ сандар",
                                                      "Бүгінгі жаттығу: 30 минуттан 12 минут"},
                                                     {"avatar", B, "Профиль"}};
        QTest::newRow("help en") << "en-us"
                                 << "help"
                                 << QList<Read>{{"=How can I submit feedback?",
                                                 B,
                                                 "How can I submit feedback?"}};
        QTest::newRow("ladder en")
            << "en-us"
            << "ladder"
            << QList<Read>{{"level1", B, "Level 1"}, {"level2", B, "Level 2", "Closed", true}};
        QTest::newRow("ladder mn")
            << "mn-mn"
            << "ladder" << QList<Read>{{"level2", B, "2-р түвшин", "Хаалттай", true}};
    }

    void pagesDescribeTheirControls()
    {
        QFETCH(QString, language);
        QFETCH(QString, page);
        QFETCH(QList<Read>, reads);
        auto app = openPage(page, language);
        QVERIFY(app->page());
        for (const Read &read : reads) {
            compareRead(find(*app, read.control), read);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A closed rung offers nothing to press; an open control's press does what a click does.
    void pressActionActivatesOnlyWhatIsOpen()
    {
        auto app = openPage("ladder", "en-us");
        QAccessibleActionInterface *closed
            = QAccessible::queryAccessibleInterface(find(*app, "level2"))->actionInterface();
        QVERIFY(closed
                && !closed->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QAccessibleActionInterface *open
            = QAccessible::queryAccessibleInterface(find(*app, "level1"))->actionInterface();
        QVERIFY(open);
        open->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(app->frame().currentPattern(),
                 QString("/exercises/main/:mainExerciseKey/settings"));

        // The settings page's select boxes: named by their row, valued by their choice.
        QList<ui::SelectBox *> boxes = app->page()->findChildren<ui::SelectBox *>();
        QVERIFY(!boxes.isEmpty());
        ui::SelectBox *box = boxes.first();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        QVERIFY(!box->accessibleName().isEmpty());
        QVERIFY(
            iface->text(QAccessible::Name).startsWith(box->accessibleName(), Qt::CaseInsensitive));
        QVERIFY(box->options().size() > 1);
        const int other = box->currentIndex() == 0 ? 1 : 0;
        box->setCurrentIndex(other);
        const QString chosen = box->options().at(other).label;
        QCOMPARE(iface->text(QAccessible::Value), chosen);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QVERIFY(iface->text(QAccessible::Name).endsWith(": " + chosen));
#endif
        QVERIFY(iface->state().hasPopup && !iface->state().expanded);
        // Open, it reads the option the keys are on, and says so as they move.
        box->openPopup();
        QVERIFY(iface->state().expanded);
        QTest::keyClick(box, other == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(iface->text(QAccessible::Value), box->options().at(1 - other).label);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(iface->text(QAccessible::Value), chosen);

        // A card that is a plain widget answers the press too (it activates as Enter does).
        auto students = openPage("students", "en-us");
        QAccessible::queryAccessibleInterface(find(*students, "student-s7"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(students->router().path(), QString("/exercises"));
    }

    // The home language list, painted without items of its own, reads the language the keys
    // are on as they move.
    void languageListReadsTheLanguageTheKeysAreOn()
    {
        auto app = openPage("home", "en-us");
        auto *picker = qobject_cast<shell::LanguagePicker *>(find(*app, "languagePicker"));
        QVERIFY(picker);
        QTest::keyClick(picker, Qt::Key_Space);
        QWidget *list = picker->list();
        QVERIFY(list);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(iface->role(), QAccessible::List);
        const struct
        {
            Qt::Key key;
            QString language;
        } walk[] = {{Qt::Key_Down, "Қазақша"}, {Qt::Key_Home, "Монгол"}, {Qt::Key_Down, "English"}};
        for (const auto &step : walk) {
            QTest::keyClick(list, step.key);
            QCOMPARE(iface->text(QAccessible::Value), step.language);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
            QCOMPARE(iface->text(QAccessible::Name), "Language: " + step.language);
#endif
        }
    }

    // A busy button says it is busy and how far it got; a bar gives its numbers.
    void busyButtonsAndBarsReadTheirProgress()
    {
        ui::installAccessibleControls();
        ui::BigButton button("download");
        button.setBusy(true);
        button.setProgress(42);
        QAccessibleInterface *busy = QAccessible::queryAccessibleInterface(&button);
        QCOMPARE(busy->text(QAccessible::Name), QString("Download"));
        QVERIFY(busy->state().busy);
        QCOMPARE(busy->text(QAccessible::Value), QString("42%"));
        QVERIFY(busy->text(QAccessible::Description).contains("42%"));
        button.setBusy(false);
        QVERIFY(!busy->state().busy && busy->text(QAccessible::Value).isEmpty());

        QWidget bar;
        ui::setAccessibleProgress(&bar, "40%", 40, 100);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
        QCOMPARE(iface->role(), QAccessible::ProgressBar);
        QCOMPARE(iface->text(QAccessible::Name), QString("40%"));
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 40.0);
        QCOMPARE(value->maximumValue().toDouble(), 100.0);
    }

    // Dialogs are named by their title and read their text; their buttons follow the
    // language when it changes while they are open.
    void dialogsAndTheirButtonsFollowTheLanguage()
    {
        auto app = openPage("students", "en-us");
        static_cast<QAbstractButton *>(find(*app, "delete"))->click();
        ui::ConfirmDialog *confirm = nullptr;
        for (auto *dialog : app->window().findChildren<ui::ConfirmDialog *>())
            confirm = dialog->isOpen() ? dialog : confirm;
        QVERIFY(confirm);
        QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(confirm);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), QString("Delete student"));
        QVERIFY(dialog->text(QAccessible::Description).contains("Батбаяр"));
        QStringList buttons;
        for (QAbstractButton *button : confirm->findChildren<QAbstractButton *>())
            buttons << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        QCOMPARE(buttons, (QStringList{"Yes", "No"}));

        app->store().dispatch("msg/show", QJsonObject{{"type", "error"}, {"desc", "Offline"}});
        ui::MessageDialog *message = app->frame().messageDialog();
        QTRY_VERIFY(message && message->isOpen());
        QAccessibleInterface *messageIface = QAccessible::queryAccessibleInterface(message);
        QCOMPARE(messageIface->text(QAccessible::Name), QString("Failed!"));
        QCOMPARE(messageIface->text(QAccessible::Description), QString("Offline"));
        auto *close = message->findChild<QAbstractButton *>();
        QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name),
                 QString("Close"));

        app->dispatch(state::actions::changeLanguage("mn-mn"));
        QCOMPARE(messageIface->text(QAccessible::Name), QString("Амжилтгүй!"));
        QCOMPARE(QAccessible::queryAccessibleInterface(close)->text(QAccessible::Name),
                 QString("Хаах"));
        // The page beneath is built again in the new language.
        QTRY_COMPARE(
            QAccessible::queryAccessibleInterface(find(*app, "back"))->text(QAccessible::Name),
            QString("Буцах"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
