// Spoken numbers: which clip each digit plays in which voice, the playback schedule on a
// stepped clock, and ending early.

#include "run/rules/spoken.h"
#include "run/rules/trials.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace lumivo::run::rules;

class TestRunSpoken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clips_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("clip");
        QTest::newRow("male") << 7 << "male"
                              << "/sounds/7man.mp3";
        QTest::newRow("female") << 0 << "female"
                                << "/sounds/0woman.mp3";
        QTest::newRow("any other voice is female") << 9 << "Male"
                                                   << "/sounds/9woman.mp3";
        QTest::newRow("not a digit plays nothing") << 10 << "male"
                                                   << "";
        QTest::newRow("negative plays nothing") << -1 << "female"
                                                << "";
    }
    void clips()
    {
        QFETCH(int, digit);
        QFETCH(QString, voice);
        QTEST(digitClip(digit, voice), "clip");
    }

    void clipsExistAmongTheAssets()
    {
        const QString source = qEnvironmentVariable("LUMIVO_TEST_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "run through ctest, which names the source folder");
        const QString root = source + "/assets";
        QStringList clips{kTickClip, leadInClip(0), leadInClip(1), leadInClip(2)};
        for (int d = 0; d <= 9; ++d)
            clips << digitClip(d, "male") << digitClip(d, "female");
        for (const QString &clip : clips)
            QVERIFY2(QFile::exists(root + clip), qPrintable(clip));
    }

    void speed_data()
    {
        QTest::addColumn<QJsonValue>("speed");
        QTest::addColumn<int>("ms");
        QTest::newRow("number") << QJsonValue(500) << 500;
        QTest::newRow("text") << QJsonValue("2500") << 2500;
        QTest::newRow("missing") << QJsonValue() << 1000;
        QTest::newRow("zero would never move") << QJsonValue(0) << 1000;
        QTest::newRow("not a number") << QJsonValue("fast") << 1000;
    }
    void speed()
    {
        QFETCH(QJsonValue, speed);
        QTEST(spokenSpeedMs(QJsonObject{{"speed", speed}}), "ms");
    }

    void digitsSoundOnScheduleAndPlaybackEndsOneIntervalLater()
    {
        SteppedRunClock clock(500);
        SpokenPlayback playback({3, 1, 4, 1, 5, 9, 2, 6}, 1000, "female", clock);
        playback.start();
        QStringList heard;
        QList<qint64> at;
        while (!playback.ended()) {
            clock.set(*playback.nextDueMs());
            const SpokenPlayback::Step step = playback.poll();
            heard += step.clips;
            if (!step.clips.isEmpty())
                at.append(clock.nowMs() - 500);
        }
        QCOMPARE(at, QList<qint64>({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
        QCOMPARE(heard.first(), QStringLiteral("/sounds/3woman.mp3"));
        QCOMPARE(heard.last(), QStringLiteral("/sounds/6woman.mp3"));
        QCOMPARE(clock.nowMs() - 500, playbackLengthMs(8, 1000));
        QCOMPARE(playback.lastPlayed(), 7);
    }

    void aLatePollCatchesUpWithoutShiftingLaterDigits()
    {
        SteppedRunClock clock;
        SpokenPlayback playback({1, 2, 3}, 500, "male", clock);
        playback.start();
        clock.set(1100);
        QCOMPARE(playback.poll().clips, QStringList({"/sounds/1man.mp3", "/sounds/2man.mp3"}));
        QCOMPARE(playback.nextDueMs(), std::optional<qint64>(1500));
    }

    void finishingEarlyDropsTheRest()
    {
        SteppedRunClock clock;
        SpokenPlayback playback({1, 2, 3, 4, 5}, 1000, "male", clock);
        playback.start();
        clock.set(3000);
        QCOMPARE(playback.poll().clips.size(), 3);
        playback.stop();
        clock.set(10000);
        QVERIFY(playback.poll().clips.isEmpty());
        QVERIFY(!playback.nextDueMs());
        QCOMPARE(playback.lastPlayed(), 2);
    }
    // A format's trials run one after another; the series keeps the best point. A run of no
    // format, a format of one run or a trial the format does not hold is a series of one.
    void trialSeries_data()
    {
        QTest::addColumn<QJsonObject>("routeState");
        QTest::addColumn<int>("formatTrials");
        QTest::addColumn<int>("trial");
        QTest::addColumn<int>("trials");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<double>("best"); // with this trial's point of 40
        const auto state = [](int trial, QJsonArray points) {
            return QJsonObject{{"settings", QJsonObject{{"formatTrial", trial}}},
                               {"trialPoints", points}};
        };
        QTest::newRow("first of three") << state(1, {}) << 3 << 1 << 3 << true << 40.0;
        QTest::newRow("second, the first better") << state(2, {64}) << 3 << 2 << 3 << true << 64.0;
        QTest::newRow("last, this one best") << state(3, {12, 35}) << 3 << 3 << 3 << false << 40.0;
        QTest::newRow("no format") << QJsonObject{} << 0 << 1 << 1 << false << 40.0;
        QTest::newRow("a format of one run") << state(1, {}) << 1 << 1 << 1 << false << 40.0;
        QTest::newRow("a trial past the format's")
            << state(4, {90}) << 3 << 1 << 1 << false << 40.0;
    }
    void trialSeries()
    {
        QFETCH(QJsonObject, routeState);
        QFETCH(int, formatTrials);
        const TrialStep step = trialStep(routeState, formatTrials);
        QTEST(step.trial, "trial");
        QTEST(step.trials, "trials");
        QTEST(step.hasNext(), "hasNext");
        QTEST(step.best(40), "best");
    }

    // The next trial takes its own settings and problem and carries the points so far.
    void nextTrial()
    {
        const QJsonObject first{
            {"levelType", "competition"},
            {"settings",
             QJsonObject{
                 {"formatId", "f"}, {"formatTrial", 1}, {"amount", 200}, {"voice", "male"}}},
            {"problem", QJsonObject{{"digits", QJsonArray{1, 2}}}}};
        const TrialStep step = trialStep(first, 3);
        const QJsonObject second = nextTrialState(
            first, step, 57, {{"formatTrial", 2}, {"amount", 300}}, {{"digits", QJsonArray{7}}});
        const QJsonObject settings = second.value("settings").toObject();
        QCOMPARE(settings.value("amount").toInt(), 300);
        QCOMPARE(settings.value("voice").toString(), QString("male"));
        QCOMPARE(settings.value("formatId").toString(), QString("f"));
        QCOMPARE(second.value("levelType").toString(), QString("competition"));
        QCOMPARE(second.value("problem").toObject().value("digits").toArray(), QJsonArray{7});
        const TrialStep next = trialStep(second, 3);
        QCOMPARE(next.trial, 2);
        QCOMPARE(next.earlier, QList<double>{57});
        QCOMPARE(next.best(20), 57.0);
    }
};

QTEST_GUILESS_MAIN(TestRunSpoken)
#include "tst_run_spoken.moc"
