// The metronome on a stepped clock: a beat one interval after the last highlight move,
// stops by keys and on the last group, the toggle, and no beat where it cannot move.

#include "run/rules/highlight.h"
#include "run/rules/metronome.h"

#include <QTest>

using namespace lumivo::run::rules;

namespace {

// A digit grid's memorisation view as far as the metronome sees it: next-group on every
// beat, then the tick.
struct BeatingGrid
{
    BeatingGrid(double seconds, HighlightCount highlight, int count)
        : highlight(highlight), count(count), metronome(seconds, highlight.isOn(), clock)
    {
        metronome.start();
    }

    // Steps the clock to `untilMs`, waking at every beat as the view's timer would.
    void runUntil(qint64 untilMs)
    {
        while (true) {
            const std::optional<qint64> due = metronome.nextBeatMs();
            if (!due || *due > untilMs)
                break;
            clock.set(*due);
            if (metronome.takeBeat()) {
                const GroupMove move = nextGroup(highlight, start, count);
                if (move.start != start) {
                    start = move.start;
                    metronome.highlightMoved();
                }
                if (move.stopMetronome)
                    metronome.stop();
                ticks.append(clock.nowMs());
            }
        }
        clock.set(untilMs);
    }

    SteppedRunClock clock;
    HighlightCount highlight;
    int count;
    Metronome metronome;
    int start = 0;
    QList<qint64> ticks;
};

} // namespace

class TestRunMetronome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beatsEveryIntervalAndStopsOnTheLastGroup()
    {
        BeatingGrid grid(3, HighlightCount::fixed(2), 8);
        grid.runUntil(2999);
        QCOMPARE(grid.start, 0);
        grid.runUntil(60000);
        // 0 → 2 → 4 → 6; the move to 6 reaches the last group and ticks one last time.
        QCOMPARE(grid.start, 6);
        QCOMPARE(grid.ticks, QList<qint64>({3000, 6000, 9000}));
        QVERIFY(!grid.metronome.running());
    }

    void aManualMoveRearmsTheBeat()
    {
        BeatingGrid grid(3, HighlightCount::fixed(2), 100);
        grid.clock.set(2000);
        grid.start = 2;
        grid.metronome.highlightMoved();
        grid.runUntil(4999);
        QVERIFY(grid.ticks.isEmpty());
        grid.runUntil(5000);
        QCOMPARE(grid.ticks, QList<qint64>({5000}));
        QCOMPARE(grid.start, 4);
    }

    void aKeyStopsItAndTheToggleRestartsIt()
    {
        BeatingGrid grid(1.5, HighlightCount::fixed(2), 100);
        grid.runUntil(1500);
        QCOMPARE(grid.ticks.size(), 1);
        grid.clock.set(2000);
        grid.metronome.stop(); // an arrow key handed to the view
        grid.runUntil(20000);
        QCOMPARE(grid.ticks.size(), 1);
        QCOMPARE(grid.metronome.intervalSeconds(), 0.0);
        grid.metronome.toggle();
        QCOMPARE(grid.metronome.intervalSeconds(), 1.5);
        grid.runUntil(21500);
        QCOMPARE(grid.ticks.last(), 21500);
        grid.metronome.toggle();
        grid.runUntil(40000);
        QCOMPARE(grid.ticks.size(), 2);
    }

    void neverBeats_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("beats");
        QTest::newRow("interval 0") << 0.0 << true;
        QTest::newRow("negative interval") << -2.0 << true;
        QTest::newRow("no highlight group or next-group") << 3.0 << false;
        QTest::newRow("not a number") << std::nan("") << true;
    }
    void neverBeats()
    {
        QFETCH(double, seconds);
        QFETCH(bool, beats);
        SteppedRunClock clock;
        Metronome metronome(seconds, beats, clock);
        metronome.start();
        metronome.toggle();
        clock.set(1000000);
        QVERIFY(!metronome.running());
        QVERIFY(!metronome.nextBeatMs());
        QVERIFY(!metronome.takeBeat());
    }

    void aLateTimerTakesOneBeatAndKeepsTheInterval()
    {
        SteppedRunClock clock;
        Metronome metronome(2, true, clock);
        metronome.start();
        clock.set(2300);
        QVERIFY(metronome.takeBeat());
        QVERIFY(!metronome.takeBeat());
        QCOMPARE(metronome.nextBeatMs(), std::optional<qint64>(4300));
    }
};

QTEST_GUILESS_MAIN(TestRunMetronome)
#include "tst_run_metronome.moc"
