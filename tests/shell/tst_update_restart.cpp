// An installed update restarts the program only where no work in progress is lost.
#include "app/router.h"
#include "shell/update_restart.h"

#include <QTest>

using namespace lumivo;

class TestUpdateRestart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesThatHoldWork_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("waits");
        QTest::newRow("a run") << "/exercises/main/randomNumbers/exercise" << true;
        QTest::newRow("a peg drill") << "/exercises/nail/numbers/parts/2/exercise" << true;
        QTest::newRow("the exam page") << "/exercises/exam" << true;
        QTest::newRow("the teacher's exam page") << "/teacher/exam" << true;
        QTest::newRow("settings") << "/exercises/main/randomNumbers/settings" << false;
        QTest::newRow("exercises") << "/exercises" << false;
        QTest::newRow("home") << "/" << false;
    }
    void pagesThatHoldWork()
    {
        QFETCH(QString, path);
        QFETCH(bool, waits);
        QCOMPARE(shell::restartWaitsOn(path), waits);
    }

    void restartWaitsForTheRunToBeLeft()
    {
        app::Router router;
        router.navigate("/exercises/main/randomWords/exercise");
        QStringList restarted;
        shell::UpdateRestart restart(
            router, "/opt/new/LumivoMemory", [&](const QString &program) { restarted << program; });
        QVERIFY(restarted.isEmpty());
        router.navigate("/exercises/exam"); // still work in progress
        QVERIFY(restarted.isEmpty());
        router.navigate("/exercises/main/randomWords");
        router.navigate("/exercises");
        QCOMPARE(restarted, QStringList{"/opt/new/LumivoMemory"}); // once

        app::Router idle;
        idle.navigate("/exercises");
        shell::UpdateRestart atOnce(
            idle, "p", [&](const QString &program) { restarted << program; });
        QCOMPARE(restarted.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestUpdateRestart)
#include "tst_update_restart.moc"
