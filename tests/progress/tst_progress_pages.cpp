// The progress pages over a made-up history, and empty: the figures, the charts, the runs of
// one exercise and the export. With LUMIVO_GRAB_DIR set, each page is saved there as a picture
// in every interface language.

#include "support/test_app.h"
#include "support/test_student.h"

#include "catalogue/competition_formats.h"
#include "progress/progress_model.h"
#include "progress/progress_pages.h"
#include "results/results_store.h"
#include "ui/styled_label.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QtTest>

using namespace lumivo;

namespace {

results::RunResult aRun(const QString &exercise, const QDateTime &at, double point, int amount)
{
    results::RunResult run;
    run.principal = "s1";
    run.mode = "student";
    run.startedAtMs = at.toMSecsSinceEpoch();
    run.day = at.date().toString(Qt::ISODate);
    run.exercise = exercise;
    run.settings = {{"amount", amount}};
    run.memoLimitMs = 300000;
    run.recallLimitMs = 600000;
    run.memoUsedMs = 120000;
    run.recallUsedMs = 180000;
    run.minutes = 5;
    run.correct = int(point);
    run.answered = amount;
    run.total = amount;
    run.point = point;
    run.outcomes = QString(int(point), 'R') + QString(amount - int(point), 'W');
    run.splitMs = {1500, 1200, 900};
    return run;
}

std::unique_ptr<TestApp> appIn(const QString &language)
{
    return std::make_unique<TestApp>(TestAppOptions{
        .language = language,
        .record = {{"general", QJsonObject{{"language", language}, {"mode", "student"}}},
                   {"students", QJsonArray{testStudent()}},
                   {"user", testStudent()}}});
}

// Three days in a row up to the app's today (2026-12-15), a gap, and an older day.
void fill(results::ResultsStore &store)
{
    const QDate today(2026, 12, 15);
    const QList<std::tuple<int, QString, double, int>> runs{
        {-20, "randomNumbers", 20, 40},
        {-2, "randomNumbers", 28, 40},
        {-1, "randomNumbers", 35, 40},
        {-1, "randomNumbers", 50, 80},
        {-1, "randomNumbers", 84, 1000}, // a competition run: 5-minute numbers
        {0, "randomNumbers", 31, 40},
        {0, "randomWords", 12, 20},
    };
    int minute = 0;
    for (const auto &[offset, exercise, point, amount] : runs) {
        results::RunResult run
            = aRun(exercise, QDateTime(today.addDays(offset), QTime(9, minute++)), point, amount);
        if (amount == 1000)
            run.settings.insert("formatId", "randomNumbers-5min-national");
        store.record(run);
    }
    store.flush();
}

void grab(TestApp &app, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMIVO_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    app.window().grab().save(dir + "/" + name + ".png");
}

} // namespace

class TestProgressPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withHistory_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en-us") << "en-us";
        QTest::newRow("mn-mn") << "mn-mn";
        QTest::newRow("kk-mn") << "kk-mn";
    }
    void withHistory()
    {
        QFETCH(QString, language);
        auto app = appIn(language);
        fill(app->results());
        app->open("/exercises");
        QTest::mouseClick(app->button("progressButton"), Qt::LeftButton);
        QCOMPARE(app->router().path(), QString("/progress"));
        auto *page = app->pageAs<progress::ProgressPage>();
        QVERIFY(page);
        QCOMPARE(page->overview().daysInARow, 3);
        QCOMPARE(page->overview().totalRuns, 7);
        QCOMPARE(page->overview().totalMinutes, 35.0);
        QCOMPARE(app->child<ui::StyledLabel>("totalRuns")->text(), QString("7"));
        // The bars: 30 days, today last with its two runs' minutes, the day 20 back the first
        // run's.
        auto *bars = qobject_cast<QBarSeries *>(page->minutesView()->chart()->series().first());
        QCOMPARE(bars->barSets().first()->count(), 30);
        QCOMPARE(bars->barSets().first()->at(29), 10.0);
        QCOMPARE(bars->barSets().first()->at(9), 5.0);
        // The exercises, the last practised first, each with its best of any format.
        const QList<progress::ExerciseSummary> &exercises = page->overview().exercises;
        QCOMPARE(exercises.size(), 2);
        QCOMPARE(exercises.at(0).exercise, QString("randomWords"));
        QCOMPARE(exercises.at(1).best, 84.0);
        QCOMPARE(exercises.at(1).trend, QList<double>({20, 28, 35, 50, 84, 31}));
        grab(*app, "progress-" + language);

        // The export writes this principal's runs through the save dialog.
        QTemporaryDir dir;
        app->host().savePath = dir.filePath("history.csv");
        QTest::mouseClick(app->button("exportButton"), Qt::LeftButton);
        QFile csv(app->host().savePath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count('\n'), 8);
        QVERIFY(app->messageOpen());
        app->pressEnter();
        QVERIFY(!app->messageOpen());

        QTest::mouseClick(app->button("open-randomNumbers"), Qt::LeftButton);
        auto *exercise = app->pageAs<progress::ExerciseProgressPage>();
        QVERIFY(exercise);
        // Three formats (40 digits, the competition's, 80 digits), the latest run's first, each a
        // line of its runs by date; the competition's named by its event in the page's language.
        QCOMPARE(exercise->series().size(), 3);
        QCOMPARE(exercise->series().at(0).runs.size(), 4);
        QCOMPARE(exercise->series().at(0).best, 35.0);
        QCOMPARE(exercise->series().at(1).best, 84.0);
        QCOMPARE(
            exercise->series().at(1).label,
            catalogue::CompetitionFormats::byId("randomNumbers-5min-national")->name(language));
        QCOMPARE(exercise->series().at(2).best, 50.0);
        const QList<QAbstractSeries *> lines = exercise->pointsView()->chart()->series();
        QCOMPARE(lines.size(), 4); // three formats and the share right of the first
        QCOMPARE(qobject_cast<QLineSeries *>(lines.at(0))->count(), 4);
        auto *detail = app->child<ui::StyledLabel>("runDetail");
        QVERIFY(detail->text().contains("31")); // the newest run opens first
        const QList<results::RunResult> runs
            = app->results().runs("s1", "student", "randomNumbers");
        QTest::mouseClick(app->button(QString("run-%1").arg(runs.last().id)), Qt::LeftButton);
        QVERIFY2(detail->text().contains("20"), qPrintable(detail->text()));
        QVERIFY2(detail->text().contains("1.5") || detail->text().contains("1,5"),
                 qPrintable(detail->text()));
        grab(*app, "progress-exercise-" + language);
    }

    // The points chart's date axis: whole days around the runs, its ticks whole days apart,
    // so that runs of a single day do not give ticks of the same date.
    void dayAxis_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("ticks");
        const QDate day(2026, 12, 18);
        QTest::newRow("runs of one day") << day << day << day.addDays(-1) << day.addDays(1) << 3;
        QTest::newRow("a week: a tick a day")
            << day << day.addDays(4) << day.addDays(-1) << day.addDays(5) << 7;
        QTest::newRow("a month: ticks six days apart")
            << day << day.addDays(29) << day.addDays(-1) << day.addDays(35) << 7;
        QTest::newRow("a year, across its end")
            << QDate(2026, 1, 1) << QDate(2026, 12, 31) << QDate(2025, 12, 31)
            << QDate(2025, 12, 31).addDays(6 * 61) << 7;
    }
    void dayAxis()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, ticks);
        const progress::DayAxis axis = progress::dayAxis(first, last);
        QCOMPARE(axis.from, from);
        QCOMPARE(axis.to, to);
        QCOMPARE(axis.ticks, ticks);
        // Every tick on a day of its own, the runs inside.
        QCOMPARE(axis.from.daysTo(axis.to) % (axis.ticks - 1), 0);
        QVERIFY(axis.from < first && last < axis.to);
    }

    // A new principal is told what to do, on the overview and an exercise's page.
    void empty()
    {
        auto app = appIn("en-us");
        app->open("/progress");
        QVERIFY(app->child<QWidget>("progressEmpty"));
        QVERIFY(!app->button("exportButton")->isEnabled());
        grab(*app, "progress-empty-en-us");
        app->open("/progress/randomWords");
        QVERIFY(app->child<QWidget>("progressEmpty"));
    }
};

QTEST_MAIN(TestProgressPages)
#include "tst_progress_pages.moc"
