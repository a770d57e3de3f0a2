#include "results/export_command.h"
#include "results/history_csv.h"
#include "results/personal_best.h"
#include "results/run_result.h"

#include <QtTest>

using namespace lumivo::results;

class TestResultsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void personalBest_data()
    {
        QTest::addColumn<std::optional<double>>("earlier");
        QTest::addColumn<double>("point");
        QTest::addColumn<bool>("newBest");
        QTest::newRow("first run sets the best quietly")
            << std::optional<double>() << 20.0 << false;
        QTest::newRow("higher beats") << std::optional<double>(20) << 20.5 << true;
        QTest::newRow("equal does not") << std::optional<double>(20) << 20.0 << false;
        QTest::newRow("lower does not") << std::optional<double>(20) << 3.0 << false;
        QTest::newRow("above a negative best") << std::optional<double>(-1.5) << 0.0 << true;
    }
    void personalBest()
    {
        QFETCH(std::optional<double>, earlier);
        QFETCH(double, point);
        QFETCH(bool, newBest);
        const BestVerdict verdict = judgeBest(earlier, point);
        QCOMPARE(verdict.newBest, newBest);
        QCOMPARE(verdict.best, earlier);
    }

    // Runs compare when amount, both limits and the highlight group agree; a level is its own
    // format whatever its settings; the voice or lines do not part formats.
    void formats_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<bool>("same");
        QTest::newRow("voice") << QJsonObject{{"voice", "female"}} << true;
        QTest::newRow("separation lines") << QJsonObject{{"line", 3}} << true;
        QTest::newRow("amount") << QJsonObject{{"amount", 80}} << false;
        QTest::newRow("highlight") << QJsonObject{{"highlightCount", 2}} << false;
        QTest::newRow("memorisation limit") << QJsonObject{{"memoLimitMs", 60000}} << false;
        QTest::newRow("a level") << QJsonObject{{"levelType", "student"}, {"levelIndex", 2}}
                                 << false;
        QTest::newRow("a competition format")
            << QJsonObject{{"formatId", "randomNumbers-5min-national"}} << false;
    }
    void formats()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(bool, same);
        RunResult base;
        base.settings = formatSettings({{"amount", 40}, {"highlightCount", "6x6..4"}});
        base.memoLimitMs = 300000;
        RunResult changed = base;
        QJsonObject settings{{"amount", 40}, {"highlightCount", "6x6..4"}};
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.key() == "memoLimitMs")
                changed.memoLimitMs = it.value().toInteger();
            else if (it.key() == "levelType")
                changed.levelType = it.value().toString();
            else if (it.key() == "levelIndex")
                changed.levelIndex = it.value().toInt();
            else
                settings.insert(it.key(), it.value());
        }
        changed.settings = formatSettings(settings);
        QCOMPARE(formatKey(changed) == formatKey(base), same);
    }

    // A competition format is its id: its runs agree whatever the limits shown, two formats
    // never do.
    void competitionFormats()
    {
        RunResult competition;
        competition.settings = formatSettings({{"formatId", "randomNumbers-5min-national"}});
        RunResult sameFormat = competition;
        sameFormat.memoLimitMs = 123000;
        QCOMPARE(formatKey(sameFormat), formatKey(competition));
        RunResult otherFormat = competition;
        otherFormat.settings = formatSettings({{"formatId", "randomNumbers-15min-national"}});
        QVERIFY(formatKey(otherFormat) != formatKey(competition));
    }

    void csv()
    {
        RunResult run;
        run.principal = "s1";
        run.mode = "student";
        run.startedAtMs = QDateTime(QDate(2026, 3, 5), QTime(7, 4, 59)).toMSecsSinceEpoch();
        run.exercise = "randomWords";
        run.levelType = "student";
        run.levelIndex = 2;
        run.levelName = "Түвшин 3, \"хурдан\"";
        run.settings = {{"amount", 20}, {"highlightCount", 1}, {"metronome", false}};
        run.memoLimitMs = 300000;
        run.memoUsedMs = 61000;
        run.correct = 18;
        run.answered = 19;
        run.total = 20;
        run.point = 17.5;
        run.levelPassed = false;
        run.outcomes = "RW-";
        run.splitMs = {1200, 950};
        RunResult free = run;
        free.levelType.clear();
        free.levelIndex = -1;
        free.levelName = "=cmd()";
        free.point = -1.5;

        const QByteArray csv = historyCsv({run, free});
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), 4); // header, two runs, the empty rest after the last break
        QCOMPARE(lines.at(0),
                 "principal,mode,started,exercise,levelType,levelIndex,levelName,amount,"
                 "memoTimeMs,recallTimeMs,highlight,metronome,speed,direction,language,rowLength,"
                 "memoUsedMs,recallUsedMs,correct,answered,total,point,levelPassed,outcomes,"
                 "splitTimesMs\r");
        QCOMPARE(QString::fromUtf8(lines.at(1)),
                 QString("s1,student,2026-03-05 07:04,randomWords,student,2,\"Түвшин 3, "
                         "\"\"хурдан\"\"\",20,300000,0,1,false,,,,,61000,0,18,19,20,17.5,no,RW-,"
                         "1200 950\r"));
        QVERIFY2(lines.at(2).contains(",,,'=cmd(),20,") && lines.at(2).contains(",-1.5,no,"),
                 lines.at(2).constData());
        QCOMPARE(historyCsv({}).count('\n'), 1);
    }

    void exportArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<bool>("bad");
        QTest::newRow("not asked") << QStringList{"app", "--snapshot", "/"} << ""
                                   << "" << false;
        QTest::newRow("every principal")
            << QStringList{"app", "--export-history", "a.csv"} << "a.csv"
            << "" << false;
        QTest::newRow("one principal")
            << QStringList{"app", "--principal", "s1", "--export-history", "a.csv"} << "a.csv"
            << "s1" << false;
        QTest::newRow("no file") << QStringList{"app", "--export-history"} << ""
                                 << "" << true;
        QTest::newRow("unknown option")
            << QStringList{"app", "--export-history", "a.csv", "--all"} << ""
            << "" << true;
    }
    void exportArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        QFETCH(QString, principal);
        QFETCH(bool, bad);
        QString error;
        const std::optional<ExportCommand> command = parseExportArguments(arguments, &error);
        QCOMPARE(!error.isEmpty(), bad);
        QCOMPARE(command.has_value(), !out.isEmpty());
        if (command) {
            QCOMPARE(command->out, out);
            QCOMPARE(command->principal, principal);
        }
    }
};

QTEST_GUILESS_MAIN(TestResultsRules)
#include "tst_results_rules.moc"
