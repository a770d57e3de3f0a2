// The results history with a year of heavy use: the cost of recording a run on the interface
// thread, then, with 10,000 runs stored, the progress page from the click to its first paint,
// one exercise's page and its chart alone, the CSV export and the size of the file.
//
//   bench_results [RUNS]        (default: 10000)

#include "support/test_app.h"
#include "support/test_student.h"

#include "progress/charts.h"
#include "progress/progress_pages.h"
#include "results/history_csv.h"
#include "results/results_store.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace lumivo;

namespace {

const QStringList kExercises{"randomNumbers",
                             "randomWords",
                             "randomImages",
                             "abstractImages",
                             "speedCards",
                             "randomCards",
                             "namesAndFaces",
                             "fictionalDates",
                             "binaryNumbers",
                             "spokenNumbers"};

results::RunResult runAt(int i, const QDateTime &at)
{
    results::RunResult run;
    run.principal = "s1";
    run.mode = "student";
    run.startedAtMs = at.toMSecsSinceEpoch();
    run.day = at.date().toString(Qt::ISODate);
    run.exercise = kExercises.at(i % kExercises.size());
    const int amount = i % 3 == 0 ? 80 : 40;
    run.settings = {{"amount", amount}, {"highlightCount", 2}, {"metronome", false}};
    run.memoLimitMs = 300000;
    run.recallLimitMs = 600000;
    run.memoUsedMs = 100000 + i % 50000;
    run.recallUsedMs = 200000;
    run.minutes = 5;
    run.correct = amount - i % 7;
    run.answered = amount;
    run.total = amount;
    run.point = run.correct;
    run.outcomes = QString(run.correct, 'R') + QString(amount - run.correct, 'W');
    for (int g = 0; g < amount / 2; ++g)
        run.splitMs.append(900 + (i + g) % 800);
    return run;
}

double quantile(QList<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(q * (values.size() - 1)));
}

double median(const QList<double> &values)
{
    return quantile(values, 0.5);
}

// Milliseconds from navigating to `path` to its first paint, the median of `times` opens.
double openAndPaint(TestApp &app, const QString &path, int times)
{
    QList<double> ms;
    for (int i = 0; i < times; ++i) {
        app.router().navigate(QStringLiteral("/exercises"));
        app.window().repaint();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        app.router().navigate(path);
        app.window().repaint();
        ms.append(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }
    return median(ms);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    ui::loadFonts();
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    TestApp app(TestAppOptions{
        .language = "en-us",
        .record = {{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
                   {"students", QJsonArray{testStudent()}},
                   {"user", testStudent()}}});
    app.window().show();
    results::ResultsStore &store = app.results();

    // A year of runs, about 27 a day, the newest today.
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));
    QList<double> recordUs;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < count; ++i) {
        const QDateTime at = now.addSecs(-qint64(count - i) * 365 * 24 * 3600 / count);
        QElapsedTimer timer;
        timer.start();
        store.record(runAt(i, at));
        recordUs.append(timer.nsecsElapsed() / 1e3);
    }
    store.flush();
    const double fillMs = all.nsecsElapsed() / 1e6;
    std::printf("record a run, interface thread: median %.3f ms, 99th percentile %.3f ms, max %.3f "
                "ms (target <= 2 ms)\n",
                median(recordUs) / 1e3,
                quantile(recordUs, 0.99) / 1e3,
                *std::max_element(recordUs.cbegin(), recordUs.cend()) / 1e3);
    std::printf(
        "%d runs written in %.0f ms (worker thread, one transaction a run)\n", count, fillMs);

    std::printf("progress page, click to first paint: %.1f ms (target <= 100 ms)\n",
                openAndPaint(app, QStringLiteral("/progress"), 5));
    std::printf("one exercise's page, click to first paint: %.1f ms\n",
                openAndPaint(app, QStringLiteral("/progress/randomNumbers"), 5));

    // The chart alone: its runs read, grouped by format, built and painted.
    QList<double> chartMs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QList<results::RunResult> runs = store.runs("s1", "student", "randomNumbers");
        const QList<progress::FormatSeries> series
            = progress::seriesByFormat(runs, [&app](const results::RunResult &run) {
                  return progress::formatLabel(run, app.translator());
              });
        QChartView *view = progress::pointsChart(series, QLocale(), "Point", "Share right");
        view->resize(860, 290);
        view->grab();
        chartMs.append(timer.nsecsElapsed() / 1e6);
        delete view;
    }
    std::printf(
        "one exercise's chart (%lld runs) read, built and painted: %.1f ms (target <= 50 ms)\n",
        static_cast<long long>(store.runs("s1", "student", "randomNumbers").size()),
        median(chartMs));

    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    results::writeHistoryCsv(dir.filePath("history.csv"), store.allRuns());
    std::printf("export of %d runs: %.0f ms, %.1f MB (target <= 1 s)\n",
                count,
                timer.nsecsElapsed() / 1e6,
                QFileInfo(dir.filePath("history.csv")).size() / 1e6);

    qint64 bytes = 0;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        bytes += QFileInfo(store.path() + suffix).size();
    std::printf("database file with %d runs: %.1f MB (target <= 50 MB)\n", count, bytes / 1e6);
    return 0;
}
