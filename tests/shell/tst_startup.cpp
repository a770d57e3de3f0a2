#include "support/test_app.h"

#include "shell/application.h"
#include "shell/home_page.h"
#include "shell/language_picker.h"
#include "shell/pages.h"

#include "state/persistence.h"
#include "state/views.h"
#include "ui/metrics.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace lumivo;
using namespace lumivo::shell;
using namespace lumivo::app;

namespace {

struct Started
{
    std::unique_ptr<TestApp> app;
    FixedOnlineStatus *online = nullptr;
};

Started start(state::KeyValueStorage &storage, bool online = true)
{
    Started started;
    started.app = std::make_unique<TestApp>(TestAppOptions{.online = online, .storage = &storage});
    started.online = &started.app->online();
    return started;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::loadFonts(); }

    void firstStartIsMongolianAndLanguageSurvivesRestart()
    {
        state::MemoryKeyValueStorage storage;
        {
            Started s = start(storage);
            Application &app = *s.app;
            QCOMPARE(app.translator().language(), QString("mn-mn"));
            QCOMPARE(app.frame().currentPattern(), QString("/"));
            QCOMPARE(app.window().size(), QSize(1280, 720));
            QCOMPARE(app.window().minimumSize(), QSize(1280, 720));
            QCOMPARE(app.window().windowTitle(), QString("Lumivo Memory"));

            auto *home = qobject_cast<HomePage *>(app.frame().currentPage());
            QVERIFY(home);
            LanguagePicker *picker = home->languagePicker();
            QCOMPARE(picker->currentCode(), QString("mn-mn"));
            // Its focus ring stands clear of the window's edges.
            const QPoint corner = picker->mapTo(&app.window(), QPoint(0, 0));
            const int ring = ui::metrics::kKeyboardRingGap + ui::metrics::kKeyboardRingWidth;
            QVERIFY2(corner.x() > ring && corner.y() > ring,
                     qPrintable(QString("%1,%2").arg(corner.x()).arg(corner.y())));
            QTest::mouseClick(picker, Qt::LeftButton);
            QVERIFY(picker->isListOpen());
            QWidget *list = picker->list();
            const int row = list->height() / 3;
            QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, row + row / 2)); // English
            QCOMPARE(app.translator().language(), QString("en-us"));
            QCOMPARE(state::GeneralView(app.store().state()).language(), QString("en-us"));
            // The page is built again in the new language, and its box shows that language.
            auto *rebuilt = qobject_cast<HomePage *>(app.frame().currentPage());
            QVERIFY(rebuilt && rebuilt != home);
            QCOMPARE(rebuilt->languagePicker()->currentCode(), QString("en-us"));
            QCOMPARE(storage.readNow(state::kLanguageKey), std::optional<QString>("en-us"));
            QTRY_VERIFY(app.persistor().writeCount() > 0);
        }
        Started again = start(storage);
        QCOMPARE(again.app->translator().language(), QString("en-us"));
    }

    void unknownStoredLanguageStartsInMongolian()
    {
        state::MemoryKeyValueStorage storage;
        storage.write(state::kLanguageKey, "xx-yy");
        Started s = start(storage);
        QCOMPARE(s.app->translator().language(), QString("mn-mn"));
    }

    void studentButtonSetsModeAndOpensStudents()
    {
        state::MemoryKeyValueStorage storage;
        Started s = start(storage);
        auto *button = s.app->frame().currentPage()->findChild<QAbstractButton *>("studentButton");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(state::GeneralView(s.app->store().state()).mode(), state::Mode::Student);
        QCOMPARE(s.app->router().path(), QString("/students"));
    }

    void signedInStartLandsOnExercisesAndSignOutFallsBack()
    {
        state::MemoryKeyValueStorage storage;
        {
            Started s = start(storage);
            s.app->store().dispatch("change/user", QJsonObject{{"id", "7"}, {"type", "teacher"}});
            QTRY_VERIFY(storage.readNow(state::kStoredRecordKey).value_or("").contains("teacher"));
        }
        Started s = start(storage);
        Application &app = *s.app;
        QCOMPARE(app.router().path(), QString("/exercises"));
        app.router().navigate("/students");
        QCOMPARE(app.router().path(), QString("/exercises"));
        app.router().navigate("/exercises/main/randomWords");
        app.store().dispatch("user/logout");
        QCOMPARE(app.router().path(), QString("/"));
        QCOMPARE(app.frame().currentPattern(), QString("/"));
    }

    void offlineNoticeReplacesGuardedPagesOnly()
    {
        state::MemoryKeyValueStorage storage;
        Started s = start(storage, false);
        Application &app = *s.app;
        app.router().navigate("/graduated/login");
        QVERIFY(app.frame().showingOfflineNotice());
        QVERIFY(app.frame().currentPage()->findChild<QWidget *>("offlineNotice"));
        app.router().navigate("/contact");
        QVERIFY(!app.frame().showingOfflineNotice());
        app.router().navigate("/graduated");
        QVERIFY(app.frame().showingNotFound());
    }

    void messageNavigatesWhenClosed()
    {
        state::MemoryKeyValueStorage storage;
        Started s = start(storage);
        Application &app = *s.app;
        app.store().dispatch(
            "msg/show",
            QJsonObject{{"type", "success"}, {"desc", "Done"}, {"navigateTo", "/contact"}});
        QTRY_VERIFY(app.frame().messageDialog());
        QWidget *dialog = reinterpret_cast<QWidget *>(app.frame().messageDialog());
        QTRY_VERIFY(dialog->isVisible());
        QTest::keyClick(&app.window(), Qt::Key_Return);
        QVERIFY(!state::MsgView(app.store().state()).open());
        QCOMPARE(app.router().path(), QString("/contact"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
