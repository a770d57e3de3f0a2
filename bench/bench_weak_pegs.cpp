// The weak-pegs page over a history of N runs (default 10,000 random-number runs of 80
// digits, recorded with their peg sums): the page opened and painted in a 1280 × 720 window,
// the median and slowest of 21 opens. Target: 100 ms.
//
//   bench_weak_pegs [N]

#include "support/test_app.h"

#include "pegs/weak_pegs_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

using namespace lumivo;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const QJsonObject student{{"id", "s1"},
                              {"firstName", "Anu"},
                              {"type", "student"},
                              {"isSchool", false},
                              {"loggedIn", true},
                              {"character", 0}};
    TestApp app(TestAppOptions{
        .language = "en-us",
        .record = {{"general", QJsonObject{{"language", "en-us"}, {"mode", "student"}}},
                   {"students", QJsonArray{student}},
                   {"user", student}}});
    QRandomGenerator random(7);
    QElapsedTimer fill;
    fill.start();
    for (int i = 0; i < runs; ++i) {
        results::RunResult run;
        run.principal = QStringLiteral("s1");
        run.mode = QStringLiteral("student");
        run.exercise = QStringLiteral("randomNumbers");
        run.startedAtMs = 1'800'000'000'000LL + i * 60'000LL;
        run.day = QStringLiteral("2027-01-15");
        results::PegRecall recall;
        for (int d = 0; d < 80; ++d) {
            recall.items.append(QString::number(random.bounded(10)));
            recall.outcomes.append(random.bounded(10) == 0 ? QLatin1Char('W') : QLatin1Char('R'));
        }
        recall.rows = {40, 40};
        run.outcomes = recall.outcomes;
        app.results().record(run, results::pegRunTallies(run.exercise, recall));
    }
    app.results().flush();
    std::printf("%d runs recorded in %lld ms\n", runs, (long long)fill.elapsed());

    app.window().resize(1280, 720);
    app.window().show();
    QCoreApplication::processEvents();
    QList<double> times;
    for (int i = 0; i < 21; ++i) {
        app.router().navigate(QStringLiteral("/exercises/nail"));
        app.window().repaint();
        QCoreApplication::processEvents();
        QElapsedTimer open;
        open.start();
        app.router().navigate(QStringLiteral("/exercises/nail/weak/numbers"));
        app.window().repaint();
        QCoreApplication::processEvents();
        times.append(open.nsecsElapsed() / 1e6);
        if (!shownPage<pegs::WeakPegsPage>(app)) {
            std::fprintf(stderr, "the weak-pegs page did not open\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("weak-pegs page over %d runs, opened and painted: median %.1f ms, slowest %.1f ms"
                " (target 100 ms)\n",
                runs,
                times.at(times.size() / 2),
                times.last());
    return 0;
}
