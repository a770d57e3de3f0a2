#include "results/results_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace lumivo::results;

namespace {

RunResult aRun(const QString &principal, const QString &exercise, double point, qint64 atMs)
{
    RunResult run;
    run.principal = principal;
    run.mode = "student";
    run.startedAtMs = atMs;
    run.day = QDateTime::fromMSecsSinceEpoch(atMs).date().toString(Qt::ISODate);
    run.exercise = exercise;
    run.settings = QJsonObject{{"amount", 40}, {"highlightCount", "6x6..4"}};
    run.memoLimitMs = 300000;
    run.recallLimitMs = 600000;
    run.memoUsedMs = 90500;
    run.recallUsedMs = 120000;
    run.minutes = 3.51;
    run.correct = 38;
    run.answered = 40;
    run.total = 40;
    run.point = point;
    run.outcomes = "RRW-";
    run.splitMs = {1200, 950};
    return run;
}

// A plain SQLite file made with a connection of its own.
void makeSqlite(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &statement : statements)
            QVERIFY2(q.exec(statement), qPrintable(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase("maker");
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestResultsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs, bests and day sums come back as written after the store is opened again, in an
    // owner-only file; a principal's removal leaves the others.
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("storage/results.sqlite");
        const qint64 day1 = QDateTime(QDate(2026, 12, 14), QTime(9, 30)).toMSecsSinceEpoch();
        RunResult first = aRun("s1", "randomNumbers", 30, day1);
        RunResult second = aRun("s1", "randomNumbers", 35, day1 + 3600000);
        RunResult other = aRun("s2", "randomWords", 12, day1 + 60000);
        {
            ResultsStore store(path);
            QCOMPARE(store.openOutcome(), OpenOutcome::Opened);
            QCOMPARE(store.record(first).best, std::nullopt);
            const BestVerdict verdict = store.record(second);
            QVERIFY(verdict.newBest);
            QCOMPARE(verdict.best, std::optional<double>(30));
            store.record(other);
        }
        const auto others = [](const QString &file) {
            return QFileInfo(file).permissions() & 0x00FF; // group and others
        };
        QCOMPARE(others(path), QFileDevice::Permissions());
        QCOMPARE(others(dir.filePath("storage")), QFileDevice::Permissions());

        ResultsStore store(path);
        QCOMPARE(store.openOutcome(), OpenOutcome::Opened);
        const QList<RunResult> runs = store.runs("s1", "student");
        QCOMPARE(runs.size(), 2);
        second.id = runs.at(0).id;
        first.id = runs.at(1).id;
        QCOMPARE(runs.at(0), second); // newest first
        QCOMPARE(runs.at(1), first);
        QCOMPARE(store.run(first.id), first);
        // The best survives the restart and judges the next run.
        const BestVerdict lower = store.record(aRun("s1", "randomNumbers", 33, day1 + 7200000));
        QVERIFY(!lower.newBest);
        QCOMPARE(lower.best, std::optional<double>(35));
        const QList<FormatBest> bests = store.bests("s1", "student", "randomNumbers");
        QCOMPARE(bests.size(), 1);
        QCOMPARE(bests.at(0).point, 35.0);
        QCOMPARE(bests.at(0).runId, second.id);
        const QList<DayMinutes> days = store.days("s1", "student");
        QCOMPARE(days.size(), 1);
        QCOMPARE(days.at(0).day, QDate(2026, 12, 14));
        QCOMPARE(days.at(0).runs, 3);
        QCOMPARE(days.at(0).minutes, 3 * 3.51);

        store.removePrincipal("s1");
        QVERIFY(store.runs("s1", "student").isEmpty());
        QVERIFY(store.days("s1", "student").isEmpty());
        QVERIFY(!store.record(aRun("s1", "randomNumbers", 1, day1)).best);
        QCOMPARE(store.allRuns("s2").size(), 1);
    }

    // The per-peg sums grow with each run in its own transaction, keep apart principals and
    // systems, and go with the principal.
    void pegSums()
    {
        ResultsStore store({});
        const qint64 at = QDateTime(QDate(2026, 12, 14), QTime(9, 0)).toMSecsSinceEpoch();
        const PegRunTallies numbers{PegSystem::Numbers, {{"7", 2, 1, 1.5, 1}, {"100", 1, 0, 0, 0}}};
        store.record(aRun("s1", "randomNumbers", 10, at), numbers);
        store.record(aRun("s1", "spokenNumbers", 10, at + 1000), numbers);
        store.record(aRun("s1", "speedCards", 10, at + 2000),
                     PegRunTallies{PegSystem::Cards, {{"52", 1, 1, 0, 0}}});
        store.record(aRun("s2", "randomNumbers", 10, at), numbers);
        store.record(aRun("s1", "randomWords", 10, at + 3000));
        QList<PegTally> sums = store.pegSums("s1", "student", PegSystem::Numbers);
        std::sort(sums.begin(), sums.end(), [](auto &a, auto &b) { return a.peg < b.peg; });
        QCOMPARE(sums, (QList<PegTally>{{"100", 2, 0, 0, 0}, {"7", 4, 2, 3.0, 2}}));
        QCOMPARE(store.pegSums("s1", "student", PegSystem::Cards),
                 (QList<PegTally>{{"52", 1, 1, 0, 0}}));
        QCOMPARE(store.pegRuns("s1", "student", PegSystem::Numbers), 2);
        QCOMPARE(store.pegRuns("s1", "student", PegSystem::Binary), 0);
        QVERIFY(store.pegSums("s1", "teacher", PegSystem::Numbers).isEmpty());
        store.removePrincipal("s1");
        QVERIFY(store.pegSums("s1", "student", PegSystem::Numbers).isEmpty());
        QCOMPARE(store.pegSums("s2", "student", PegSystem::Numbers).size(), 2);
    }

    // A file that is not ours to read is kept aside byte for byte, a new history starts and
    // takes runs, and the next start opens that new one quietly.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged bytes") << "damaged";
        QTest::newRow("damaged pages of a database") << "torn";
        QTest::newRow("another program's database") << "foreign";
        QTest::newRow("a newer version's history") << "newer";
    }
    void unreadableFileIsKeptAside()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("results.sqlite");
        if (kind == "damaged") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, '\x5a'));
        } else if (kind == "foreign") {
            makeSqlite(path, {"CREATE TABLE notes(text TEXT)", "INSERT INTO notes VALUES('x')"});
        } else {
            {
                ResultsStore store(path);
                store.record(aRun("s1", "randomNumbers", 3, 1000));
            }
            if (kind == "newer") {
                makeSqlite(path, {"PRAGMA user_version=99"});
            } else {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                file.seek(100);
                file.write(QByteArray(4000, '\xff'));
            }
        }
        const QByteArray before = bytesOf(path);

        {
            ResultsStore store(path);
            QCOMPARE(store.openOutcome(), OpenOutcome::KeptAside);
            QVERIFY(!store.keptAsidePath().isEmpty());
            QCOMPARE(bytesOf(store.keptAsidePath()), before);
            QVERIFY(store.runs("s1", "student").isEmpty());
            QSignalSpy failed(&store, &ResultsStore::writeFailed);
            store.record(aRun("s1", "randomNumbers", 7, 2000));
            store.flush();
            QVERIFY2(failed.isEmpty(),
                     failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        }
        ResultsStore again(path);
        QCOMPARE(again.openOutcome(), OpenOutcome::Opened);
        QCOMPARE(again.runs("s1", "student").size(), 1);
    }

    // A history that cannot be kept: nothing is kept, the verdicts still come, each read is
    // empty, and a failed write is said once.
    void cannotBeWritten_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a folder where the file should be") << false;
    }
    void cannotBeWritten()
    {
        QFETCH(bool, readOnly);
        if (readOnly && geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        QTemporaryDir dir;
        const QString path = dir.filePath("results.sqlite");
        if (readOnly)
            QVERIFY(
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        else
            QVERIFY(QDir(dir.path()).mkdir("results.sqlite"));
        {
            ResultsStore store(path);
            QCOMPARE(store.openOutcome(), OpenOutcome::Unavailable);
            QSignalSpy failed(&store, &ResultsStore::writeFailed);
            QVERIFY(!store.record(aRun("s1", "randomNumbers", 3, 1000)).newBest);
            QVERIFY(store.record(aRun("s1", "randomNumbers", 5, 2000)).newBest);
            store.flush();
            QCOMPARE(failed.size(), 1);
            QVERIFY(store.runs("s1", "student").isEmpty());
        }
        QFile::setPermissions(
            dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestResultsStore)
#include "tst_results_store.moc"
