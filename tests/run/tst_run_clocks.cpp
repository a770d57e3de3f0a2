// The minute rule, the clocks' limits and switches, the recall time table, the clock and
// duration texts, and a count-down's fixed target and single expiry.

#include "run/rules/clocks.h"

#include <QJsonObject>
#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(QJsonValue)

namespace {

constexpr qint64 kMin = 60000;

} // namespace

class TestRunClocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void minuteRule_data()
    {
        QTest::addColumn<QJsonValue>("given");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("5 reads as minutes") << QJsonValue(5) << 5 * kMin;
        QTest::newRow("300000 is already ms") << QJsonValue(300000) << 5 * kMin;
        QTest::newRow("half a minute") << QJsonValue(0.5) << qint64(30000);
        QTest::newRow("59999 is minutes") << QJsonValue(59999) << 59999 * kMin;
        QTest::newRow("60000 is ms") << QJsonValue(60000) << kMin;
        QTest::newRow("0") << QJsonValue(0) << qint64(0);
        QTest::newRow("negative stays ms") << QJsonValue(-5) << qint64(-5);
        QTest::newRow("numeric text") << QJsonValue(QStringLiteral("15")) << 15 * kMin;
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("soon")) << qint64(0);
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
        QTest::newRow("boolean") << QJsonValue(true) << qint64(0);
    }
    void minuteRule()
    {
        QFETCH(QJsonValue, given);
        QFETCH(qint64, ms);
        QCOMPARE(lumivo::run::rules::minuteRule(given), ms);
    }

    void clockPlans_data()
    {
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<bool>("school");
        QTest::addColumn<qint64>("memoLimit");
        QTest::addColumn<bool>("memoRuns");
        QTest::addColumn<qint64>("recallLimit");
        QTest::addColumn<bool>("recallRuns");
        QTest::newRow("level run, timer off: no clocks")
            << QJsonObject{{"timer", false}, {"memoGivenTime", 5 * kMin}} << false << 5 * kMin
            << false << 20 * kMin << false;
        QTest::newRow("free play with timer, 5 read as minutes")
            << QJsonObject{{"timer", true}, {"memoGivenTime", 5}} << false << 5 * kMin << true
            << 20 * kMin << true;
        // The recall table reads the stored time, not the school default.
        QTest::newRow("school run without a time gets 5 minutes")
            << QJsonObject{{"memoGivenTime", 0}} << true << 5 * kMin << true << 150 * kMin << true;
        QTest::newRow("school run with an unreadable time")
            << QJsonObject{{"memoGivenTime", "x"}} << true << 5 * kMin << true << 150 * kMin
            << true;
        QTest::newRow("timer on but no time: memorisation has no clock")
            << QJsonObject{{"timer", true}} << false << qint64(0) << false << 150 * kMin << true;
        QTest::newRow("a competition format's recall time in place of the table")
            << QJsonObject{{"timer", true},
                           {"memoGivenTime", 5 * kMin},
                           {"recallGivenTime", 15 * kMin}}
            << false << 5 * kMin << true << 15 * kMin << true;
        QTest::newRow("timer as text is not on")
            << QJsonObject{{"timer", "true"}, {"memoGivenTime", 1}} << false << kMin << false
            << 5 * kMin << false;
    }
    void clockPlans()
    {
        QFETCH(QJsonObject, settings);
        QFETCH(bool, school);
        const ClockPlan memo = memorisationClock(settings, school);
        const ClockPlan recall = recallClock(QStringLiteral("randomNumbers"), settings, school);
        QTEST(memo.limitMs, "memoLimit");
        QTEST(memo.runs, "memoRuns");
        QTEST(recall.limitMs, "recallLimit");
        QTEST(recall.runs, "recallRuns");
    }

    void recallTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("memoMs");
        QTest::addColumn<int>("amount");
        QTest::addColumn<qint64>("recallMs");
        QTest::newRow("numbers 15") << "randomNumbers" << 15 * kMin << 0 << 35 * kMin;
        QTest::newRow("numbers 30") << "randomNumbers" << 30 * kMin << 0 << 60 * kMin;
        QTest::newRow("numbers 60") << "randomNumbers" << 60 * kMin << 0 << 150 * kMin;
        QTest::newRow("numbers off the table by 1 ms")
            << "randomNumbers" << 5 * kMin + 1 << 0 << 150 * kMin;
        QTest::newRow("binary other") << "binaryNumbers" << 30 * kMin << 0 << 90 * kMin;
        QTest::newRow("words 5") << "randomWords" << 5 * kMin << 0 << 20 * kMin;
        QTest::newRow("faces other") << "namesAndFaces" << 15 * kMin << 0 << 35 * kMin;
        QTest::newRow("abstract 1") << "abstractImages" << kMin << 0 << 5 * kMin;
        QTest::newRow("images 5") << "randomImages" << 5 * kMin << 0 << 15 * kMin;
        QTest::newRow("dates any") << "fictionalDates" << kMin << 0 << 20 * kMin;
        QTest::newRow("speed cards any") << "speedCards" << 60 * kMin << 0 << 5 * kMin;
        QTest::newRow("random cards 10") << "randomCards" << 10 * kMin << 0 << 30 * kMin;
        QTest::newRow("random cards 30") << "randomCards" << 30 * kMin << 0 << 60 * kMin;
        QTest::newRow("unknown key as cards") << "somethingElse" << 5 * kMin << 0 << 150 * kMin;
        QTest::newRow("spoken 100") << "spokenNumbers" << qint64(0) << 100 << 5 * kMin;
        QTest::newRow("spoken 101") << "spokenNumbers" << qint64(0) << 101 << 10 * kMin;
        QTest::newRow("spoken 300") << "spokenNumbers" << qint64(0) << 300 << 15 * kMin;
        QTest::newRow("spoken 301") << "spokenNumbers" << qint64(0) << 301 << 35 * kMin;
    }
    void recallTable()
    {
        QFETCH(QString, key);
        QFETCH(qint64, memoMs);
        QFETCH(int, amount);
        QTEST(recallTableMs(key, memoMs, amount), "recallMs");
    }

    void shownLimits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("settings");
        QTest::addColumn<qint64>("memoMs");
        QTest::addColumn<qint64>("recallMs");
        QTest::newRow("timer off shows nothing")
            << "randomNumbers" << QJsonObject{{"memoGivenTime", 5}} << qint64(0) << qint64(0);
        QTest::newRow("timer on") << "randomNumbers"
                                  << QJsonObject{{"timer", true}, {"memoGivenTime", 5}} << 5 * kMin
                                  << 20 * kMin;
        QTest::newRow("spoken trial of a format") << "spokenNumbers"
                                                  << QJsonObject{{"timer", true},
                                                                 {"amount", 547},
                                                                 {"speed", 1000},
                                                                 {"recallGivenTime", 25 * kMin}}
                                                  << qint64(547000) << 25 * kMin;
        QTest::newRow("spoken: amount x speed")
            << "spokenNumbers" << QJsonObject{{"timer", true}, {"amount", 8}, {"speed", "1500"}}
            << qint64(12000) << 5 * kMin;
    }
    void shownLimits()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, settings);
        const ShownLimits limits = lumivo::run::rules::shownLimits(key, settings);
        QTEST(limits.memoMs, "memoMs");
        QTEST(limits.recallMs, "recallMs");
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("duration");
        QTest::newRow("zero") << qint64(0) << "0"
                              << "-";
        QTest::newRow("negative") << qint64(-20) << "0"
                                  << "-";
        QTest::newRow("under a second") << qint64(950) << "00:00"
                                        << "00:00.950";
        QTest::newRow("seconds round down") << qint64(299950) << "04:59"
                                            << "04:59.950";
        QTest::newRow("an hour") << qint64(3600000) << "01:00:00"
                                 << "01:00:00.000";
        QTest::newRow("hours and minutes") << qint64(3900000) << "01:05:00"
                                           << "01:05:00.000";
        QTest::newRow("ten hours") << qint64(36000001) << "10:00:00"
                                   << "10:00:00.001";
    }
    void texts()
    {
        QFETCH(qint64, ms);
        QTEST(clockText(ms), "clock");
        QTEST(durationText(ms), "duration");
    }

    void usedTimeShownAsLimit_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("within") << qint64(1000) << qint64(5000) << qint64(1000);
        QTest::newRow("beyond") << qint64(5080) << qint64(5000) << qint64(5000);
        QTest::newRow("no limit") << qint64(9000) << qint64(0) << qint64(9000);
    }
    void usedTimeShownAsLimit()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, limit);
        QTEST(shownUsedTime(used, limit), "shown");
    }

    void countdownTargetIsFixedOnceAndExpiresOnce()
    {
        Countdown clock(ClockPlan{5000, true});
        QCOMPARE(clock.leftMs(0), 5000);
        clock.start(1000);
        clock.start(3000); // the view shown again must not move the target
        QCOMPARE(clock.targetMs(), std::optional<qint64>(6000));
        QCOMPARE(clock.text(1001), QStringLiteral("00:04"));
        QVERIFY(!clock.takeExpiry(5999));
        QVERIFY(clock.takeExpiry(6100));
        QVERIFY(!clock.takeExpiry(6200));
        QCOMPARE(clock.text(6100), QStringLiteral("0"));
    }

    void countdownThatDoesNotRunNeverExpires()
    {
        Countdown clock(ClockPlan{5000, false});
        clock.start(0);
        QVERIFY(!clock.targetMs());
        QVERIFY(!clock.takeExpiry(1000000));
    }
};

QTEST_GUILESS_MAIN(TestRunClocks)
#include "tst_run_clocks.moc"
