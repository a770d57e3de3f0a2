// The settings page: its title and key help, changes that reach the store, the school
// corrections, the typed fields, and "Start" from a busy button to the run page.

#include "support/focus_ring.h"
#include "support/local_service.h"
#include "support/scripted_server.h"
#include "support/sign_in.h"
#include "support/test_app.h"
#include "support/test_student.h"

#include "audio/sound_output.h"
#include "generation/problem.h"
#include "generation/problem_generator.h"
#include "run/run_page.h"
#include "settings/settings_page.h"
#include "ui/big_button.h"
#include "ui/key_help_overlay.h"
#include "ui/notice_strip.h"
#include "ui/page_header.h"
#include "ui/pill_button.h"
#include "ui/round_icon_button.h"
#include "ui/select_box.h"
#include "ui/unit_input.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

using namespace lumivo;

namespace {

const QJsonObject kStudent = testStudent();

std::unique_ptr<TestApp> startOn(const QString &key,
                                 const QJsonObject &routeState,
                                 const QJsonObject &mainExercise = {},
                                 const QString &server = {})
{
    QJsonObject record{{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
                       {"students", QJsonArray{kStudent}},
                       {"user", kStudent}};
    if (!mainExercise.isEmpty())
        record.insert("mainExercise", mainExercise);
    auto app = std::make_unique<TestApp>(
        TestAppOptions{.server = server, .language = "en-us", .record = record});
    app->open("/exercises/main/" + key + "/settings", routeState);
    return app;
}

settings::SettingsPage *settingsPage(TestApp &app)
{
    return app.pageAs<settings::SettingsPage>();
}

QJsonObject stored(TestApp &app, const QString &key)
{
    return state::settingsRecord(app.store().state(), key);
}

const QJsonObject kPlayer{{"levelType", "player"}, {"levelName", "Athlete"}};
const QJsonObject kSchool{{"levelType", "school"}, {"levelName", "School"}};
const QJsonObject kLevel4{
    {"levelType", "student"},
    {"levelName", "Level 4"},
    {"levelIndex", 3},
    {"levelSettings", QJsonObject{{"amount", 40}, {"timer", false}, {"metronome", 0}}}};

} // namespace

class TestSettingsPage : public QObject
{
    Q_OBJECT

    LocalService m_service;
    QString m_serviceWhy;

private Q_SLOTS:
    void initTestCase()
    {
        ui::loadFonts();
        m_serviceWhy = m_service.start();
    }

    void titles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("routeState");
        QTest::addColumn<QString>("title");
        QTest::newRow("level") << "randomNumbers" << kLevel4 << "Random Numbers (Level 4)";
        QTest::newRow("athlete") << "randomNumbers" << kPlayer << "Random Numbers (Athlete)";
        QTest::newRow("school, whatever the level name")
            << "randomImages" << QJsonObject{{"levelType", "school"}, {"levelName", "Level 2"}}
            << "Images (School)";
        QTest::newRow("no route state") << "speedCards" << QJsonObject{} << "Speed Cards";
    }
    void titles()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, routeState);
        QFETCH(QString, title);
        auto app = startOn(key, routeState);
        QVERIFY(settingsPage(*app));
        QCOMPARE(settingsPage(*app)->title(), title);
    }

    void unknownExerciseIsNotFound()
    {
        auto app = startOn("juggling", kPlayer);
        QVERIFY(app->frame().showingNotFound());
    }

    void keyHelpOpensAndCloses()
    {
        auto app = startOn("randomWords", kPlayer);
        ui::KeyHelpOverlay *help = settingsPage(*app)->keyHelp();
        QVERIFY(!help->isOpen());
        QTest::mouseClick(app->child<ui::RoundIconButton>("keyHelpButton"), Qt::LeftButton);
        QVERIFY(help->isOpen());
        QCOMPARE(help->findChildren<ui::KeyHint *>().size(), 2);
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isOpen());
        // Opened by keyboard, it shows the ring on its close button, over its own ground.
        auto *button = app->child<ui::RoundIconButton>("keyHelpButton");
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(help->isOpen());
        QVERIFY(ringDrawnOn(help, help->closeButton()));
        QTest::keyClick(help->closeButton(), Qt::Key_Return);
        QVERIFY(!help->isOpen());
        help->open();
        QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        QVERIFY(!help->isOpen());
        // Spoken numbers explain only the arrows.
        auto spoken = startOn("spokenNumbers", kPlayer);
        QCOMPARE(settingsPage(*spoken)->keyHelp()->findChildren<ui::KeyHint *>().size(), 1);
    }

    // Random cards, without a ladder, open their formats from the settings header as the
    // athlete; an exercise with a ladder, a school run or a format's own settings do not.
    void formatsButtonWithoutALadder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("routeState");
        QTest::addColumn<bool>("shown");
        QTest::newRow("random cards, athlete") << "randomCards" << kPlayer << true;
        QTest::newRow("random cards, school") << "randomCards" << kSchool << false;
        QTest::newRow("random cards, a format")
            << "randomCards"
            << QJsonObject{{"levelType", "competition"}, {"formatId", "randomCards-10min-national"}}
            << false;
        QTest::newRow("random numbers, athlete") << "randomNumbers" << kPlayer << false;
    }
    void formatsButtonWithoutALadder()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, routeState);
        QFETCH(bool, shown);
        auto app = startOn(key, routeState);
        auto *button = app->child<ui::PillButton>("formatsButton");
        QCOMPARE(button != nullptr, shown);
        if (!button)
            return;
        QCOMPARE(button->text(), QString("Competition"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/exercises/main/randomCards/formats"));
    }

    // Spoken numbers tell before the run when the machine has no sound output; the other
    // exercises, silent anyway, do not.
    void spokenNumbersTellOfNoSound()
    {
        const bool silent = !audio::SoundOutput::hasDevice();
        auto spoken = startOn("spokenNumbers", kPlayer);
        auto *notice = spoken->child<ui::NoticeStrip>("noSoundNotice");
        QCOMPARE(notice != nullptr, silent);
        if (notice)
            QVERIFY(notice->text().startsWith("No sound output was found"));
        auto words = startOn("randomWords", kPlayer);
        QVERIFY(!words->child<ui::NoticeStrip>("noSoundNotice"));
    }

    // A new time limit is stored with the count that goes with it; a stored value that is no
    // choice of the menu shows no selection.
    void timeLimitBringsItsCount()
    {
        auto app = startOn("randomNumbers",
                           kPlayer,
                           {{"randomNumbersSettings", QJsonObject{{"memoGivenTime", 420000}}}});
        auto *time = app->child<ui::SelectBox>("memoGivenTime");
        QCOMPARE(time->currentIndex(), -1);
        Q_EMIT time->activated(QVariant(900000.0));
        QCOMPARE(stored(*app, "randomNumbers").value("memoGivenTime").toDouble(), 900000.0);
        QCOMPARE(stored(*app, "randomNumbers").value("amount").toInt(), 1680);
        QCOMPARE(time->currentIndex(), 2);
        QCOMPARE(app->child<ui::UnitInput>("amount")->text(), QString("1680"));
        Q_EMIT time->activated(QVariant(3600000.0));
        QCOMPARE(stored(*app, "randomNumbers").value("amount").toInt(), 5040);
    }

    void schoolValuesOnOpeningAndWhileOpen()
    {
        auto app = startOn(
            "binaryNumbers",
            kSchool,
            {{"binaryNumbersSettings",
              QJsonObject{{"line", 0}, {"highlightCount", 0}, {"memoGivenTime", 300000}}}});
        QJsonObject record = stored(*app, "binaryNumbers");
        QCOMPARE(record.value("line").toInt(), 3);
        QCOMPARE(record.value("highlightCount").toInt(), 3);
        QCOMPARE(record.value("amount").toInt(), 240);
        // A change from elsewhere while the page is open is corrected again.
        app->dispatch({"change/binary numbers time", 1800000});
        record = stored(*app, "binaryNumbers");
        QCOMPARE(record.value("memoGivenTime").toDouble(), 60000.0);
        QCOMPARE(record.value("amount").toInt(), 120);
        QCOMPARE(app->child<ui::UnitInput>("amount")->text(), QString("120"));
    }

    void typedCountAndTheZeroCount()
    {
        auto app = startOn("spokenNumbers", kPlayer);
        QLineEdit *count = app->child<ui::UnitInput>("amount")->lineEdit();
        count->selectAll();
        QTest::keyClicks(count, "1234");
        QCOMPARE(count->text(), QString("123"));
        QCOMPARE(stored(*app, "spokenNumbers").value("amount").toInt(), 123);
        count->selectAll();
        QTest::keyClick(count, Qt::Key_Backspace);
        QCOMPARE(count->text(), QString("0"));
        QCOMPARE(stored(*app, "spokenNumbers").value("amount").toInt(), 0);
        QTest::mouseClick(settingsPage(*app)->startButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return app->messageOpen(); }));
        QCOMPARE(app->messageText(), QString("Та тоогоо оруулна уу?"));
        QCOMPARE(app->messageType(), QString("error"));
        QVERIFY(!settingsPage(*app)->startButton()->isBusy());
    }

    void metronomeField()
    {
        auto app = startOn("randomWords", kPlayer);
        app->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app->window()));
        QLineEdit *field = app->child<ui::UnitInput>("metronome")->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "1.5");
        QCOMPARE(stored(*app, "randomWords").value("metronome").toDouble(), 1.5);
        // An unfinished number changes nothing until the field is left.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString("1."));
        QCOMPARE(stored(*app, "randomWords").value("metronome").toDouble(), 1.5);
        QTest::keyClicks(field, "a");
        QCOMPARE(field->text(), QString("1.")); // refused
        QTest::keyClick(field, Qt::Key_Tab);    // leaves the field
        QCOMPARE(field->text(), QString("1"));
        QCOMPARE(stored(*app, "randomWords").value("metronome").toDouble(), 1.0);
    }

    // One generation at a time: a second click while busy does nothing, and leaving the page
    // cancels quietly.
    void startIsBusyUntilTheProblemIsReady()
    {
        ScriptedServer server;
        QVERIFY(server.listen());
        server.setHandler([](const HttpRequest &) { return std::nullopt; }); // never answers
        auto app = startOn("randomWords", kPlayer, {}, server.base());
        ui::BigButton *start = settingsPage(*app)->startButton();
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(start->isBusy());
        QVERIFY(waitUntil([&] {
            for (const HttpRequest &request : server.requests) {
                if (request.operationName() == "RANDOM_COLUMN_WORDS")
                    return true;
            }
            return false;
        }));
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::qWait(200);
        qsizetype contentRequests = 0;
        for (const HttpRequest &request : server.requests)
            contentRequests += request.operationName() == "RANDOM_COLUMN_WORDS";
        QCOMPARE(contentRequests, qsizetype(1));
        app->router().back();
        QTest::qWait(50);
        QVERIFY(!app->messageOpen());
    }

    void levelRunGetsMergedSettingsAndItsProblem()
    {
        auto app = startOn(
            "randomNumbers",
            kLevel4,
            {{"randomNumbersSettings", QJsonObject{{"line", "6x6..4"}, {"timer", true}}}});
        QTest::mouseClick(settingsPage(*app)->startButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return app->router().path() == "/exercises/main/randomNumbers/exercise"; }));
        const QJsonObject state = app->router().location().state;
        QCOMPARE(state.value("levelType").toString(), QString("student"));
        QCOMPARE(state.value("levelIndex").toInt(), 3);
        QCOMPARE(state.value("levelName").toString(), QString("Level 4"));
        const QJsonObject settings = state.value("settings").toObject();
        QCOMPARE(settings.value("amount").toInt(), 40);
        QCOMPARE(settings.value("timer").toBool(), false);
        QCOMPARE(settings.value("metronome").toInt(), 0);
        QCOMPARE(settings.value("line").toString(), QString("6x6..4"));
        const auto problem = generation::Problem::fromJson(state.value("problem"));
        QVERIFY2(problem.ok(), qPrintable(problem.error));
        QCOMPARE(problem.value->itemCount(), qsizetype(40));
        QVERIFY(app->pageAs<run::RunPage>());
    }

    // A run page opened without a problem it can run says so and leads back to the settings.
    void runPageWithoutAProblem_data()
    {
        QTest::addColumn<QJsonObject>("routeState");
        QTest::newRow("no route state") << QJsonObject{};
        QTest::newRow("a problem of the wrong shape")
            << QJsonObject{{"levelType", "player"}, {"problem", QJsonObject{{"digits", "12345"}}}};
        QTest::newRow("a list for a problem") << QJsonObject{{"problem", QJsonArray{1, 2, 3}}};
    }
    void runPageWithoutAProblem()
    {
        QFETCH(QJsonObject, routeState);
        auto app = startOn("randomNumbers", kPlayer);
        app->open("/exercises/main/randomNumbers/exercise", routeState);
        auto *run = app->pageAs<run::RunPage>();
        QVERIFY(run);
        QVERIFY(run->isUnreadable());
        QVERIFY(app->child<QWidget>("runUnreadable"));
        QTest::mouseClick(app->page()->findChild<ui::PageHeader *>()->backButton(), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/exercises/main/randomNumbers/settings"));
    }

    // Against the real service: a school run of images, every picture ready when the run opens.
    void schoolImagesReachTheRunWithTheirPictures()
    {
        if (!m_serviceWhy.isEmpty())
            QSKIP(qPrintable(m_serviceWhy));
        // The service's school-programme student signs in on this device, as a user would.
        auto app = std::make_unique<TestApp>(TestAppOptions{
            .server = m_service.baseUrl(),
            .language = "en-us",
            .record = {{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
                       {"mainExercise",
                        QJsonObject{{"randomImagesSettings",
                                     QJsonObject{{"memoGivenTime", 60000}, {"rowLength", 5}}}}}}});
        QString why;
        QVERIFY2(signInStudent(*app, "100002", &why), qPrintable(why));
        app->open("/exercises/main/randomImages/settings", kSchool);
        QVERIFY(settingsPage(*app));
        QCOMPARE(stored(*app, "randomImages").value("amount").toInt(), 300);
        QList<int> percents;
        connect(settingsPage(*app)->generator(),
                &generation::ProblemGenerator::loadingPercentChanged,
                this,
                [&](int percent) { percents.append(percent); });
        QTest::mouseClick(settingsPage(*app)->startButton(), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&] { return app->pageAs<run::RunPage>() || app->messageOpen(); },
                                 60000),
                 "neither a run nor a message");
        QVERIFY2(!app->messageOpen(), qPrintable(app->messageText()));
        QCOMPARE(app->pageAs<run::RunPage>()->pictureCount(), qsizetype(300));
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), 0);
        const auto problem
            = generation::Problem::fromJson(app->router().location().state.value("problem"));
        QVERIFY(problem.ok());
        QCOMPARE(problem.value->itemCount(), qsizetype(300));
    }
};

QTEST_MAIN(TestSettingsPage)
#include "tst_settings_page.moc"
