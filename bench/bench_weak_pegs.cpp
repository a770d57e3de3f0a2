// The weak-pegs table over a history of N runs (default 10,000 random-number runs of 80
// digits): the sums read from the store and laid out as the grid with its five weakest, the
// median of 21 opens. Target: 100 ms.

#include "pegs/weak_pegs.h"
#include "results/results_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

using namespace lumivo;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    results::ResultsStore store({});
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
        store.record(run, results::pegRunTallies(run.exercise, recall));
    }
    store.flush();
    std::printf("%d runs recorded in %lld ms\n", runs, (long long)fill.elapsed());

    QList<qint64> times;
    int weakest = 0;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer open;
        open.start();
        const int counted = store.pegRuns(
            QStringLiteral("s1"), QStringLiteral("student"), results::PegSystem::Numbers);
        const pegs::WeakPegGrid grid = pegs::weakPegGrid(
            results::PegSystem::Numbers,
            store.pegSums(
                QStringLiteral("s1"), QStringLiteral("student"), results::PegSystem::Numbers));
        weakest = int(pegs::weakestPegs(grid, 5).size()) + (counted > 0 ? 0 : 100);
        times.append(open.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    std::printf("weak-pegs table over %d runs: median %.2f ms, slowest %.2f ms (target 100 ms);"
                " %d weakest\n",
                runs,
                times.at(times.size() / 2) / 1000.0,
                times.last() / 1000.0,
                weakest);
    return 0;
}
