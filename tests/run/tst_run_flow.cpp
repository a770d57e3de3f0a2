// The run's phases driven by events and a stepped clock: count-downs, clocks reaching 0,
// the finish confirmation, the pause, the school frame's rules, leaving and recording.

#include "run/rules/run_flow.h"

#include <QJsonObject>
#include <QTest>

using namespace lumivo::run::rules;

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(RunEvent)
Q_DECLARE_METATYPE(RunFlowConfig)

namespace {

// Names the events of a table row: "enter yes" → Enter, ConfirmYes.
QList<RunEvent> eventsOf(const QString &text)
{
    static const QHash<QString, RunEvent> names{
        {QStringLiteral("enter"), RunEvent::Enter},
        {QStringLiteral("finish"), RunEvent::Finish},
        {QStringLiteral("done"), RunEvent::Done},
        {QStringLiteral("yes"), RunEvent::ConfirmYes},
        {QStringLiteral("no"), RunEvent::ConfirmNo},
        {QStringLiteral("back"), RunEvent::Back},
        {QStringLiteral("over"), RunEvent::MemorisationOver},
    };
    QList<RunEvent> events;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        events.append(names.value(word));
    return events;
}

bool has(const Effects &effects, EffectKind kind)
{
    return std::any_of(
        effects.begin(), effects.end(), [&](const Effect &e) { return e.kind == kind; });
}

struct Fixture
{
    explicit Fixture(RunFlowConfig config) : flow(config, clock) { flow.start(); }

    // Lets time pass in steps no longer than the page's timer would wait.
    Effects wait(qint64 ms)
    {
        Effects all;
        const qint64 until = clock.nowMs() + ms;
        while (clock.nowMs() < until) {
            const std::optional<qint64> due = flow.nextDueMs();
            clock.set(due && *due <= until ? std::max(*due, clock.nowMs()) : until);
            all += flow.advance();
            if (!due || *due > until)
                break;
        }
        return all;
    }
    void send(const QString &events)
    {
        for (RunEvent event : eventsOf(events))
            flow.handle(event);
    }
    void toPhase(Phase phase)
    {
        while (flow.phase() != phase && flow.phase() != Phase::Left) {
            if (!flow.nextDueMs())
                flow.handle(RunEvent::Finish);
            else
                wait(*flow.nextDueMs() - clock.nowMs());
        }
    }

    SteppedRunClock clock{1000};
    RunFlow flow;
};

RunFlowConfig timedRun(bool school = false)
{
    RunFlowConfig config;
    config.school = school;
    config.recordsRun = true;
    config.memoClock = {60000, true};
    config.recallClock = {300000, true};
    return config;
}

} // namespace

class TestRunFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leadInCountsDownThenMemorisationStarts()
    {
        Fixture f(timedRun());
        QCOMPARE(f.flow.phase(), Phase::LeadIn);
        QCOMPARE(f.flow.countText(), QStringLiteral("5"));
        f.wait(999);
        QCOMPARE(f.flow.countText(), QStringLiteral("5"));
        f.wait(1);
        QCOMPARE(f.flow.countText(), QStringLiteral("4"));
        f.wait(3000);
        QCOMPARE(f.flow.countText(), QStringLiteral("1"));
        const Effects effects = f.wait(1000);
        QCOMPARE(f.flow.phase(), Phase::Memorisation);
        QVERIFY(has(effects, EffectKind::ShowPhase));
        QCOMPARE(f.flow.memoStartMs(), 6000);
        QCOMPARE(f.flow.clock()->targetMs(), std::optional<qint64>(66000));
    }

    void spokenLeadInSaysABC()
    {
        RunFlowConfig config;
        config.spokenLeadIn = true;
        SteppedRunClock clock;
        RunFlow flow(config, clock);
        clock.set(500);
        QList<QString> clips;
        QList<qint64> dues;
        const auto collect = [&](const Effects &effects) {
            for (const Effect &e : effects) {
                if (e.kind == EffectKind::PlayClip) {
                    clips.append(e.clip);
                    dues.append(e.dueMs);
                }
            }
        };
        collect(flow.start());
        // All three handed over at the start, each due on its second.
        QCOMPARE(dues, (QList<qint64>{500, 1500, 2500}));
        QCOMPARE(flow.countText(), QStringLiteral("A"));
        for (int second = 1; second <= 3; ++second) {
            clock.set(500 + second * 1000);
            collect(flow.advance());
        }
        QCOMPARE(clips,
                 QList<QString>({"/sounds/aman.mp3", "/sounds/bman.mp3", "/sounds/cman.mp3"}));
        QCOMPARE(flow.phase(), Phase::Memorisation);
        QVERIFY(!flow.clock()); // playback has no clock
    }

    void keysDuringLeadInDoNothing()
    {
        Fixture f(timedRun());
        for (RunEvent event : eventsOf("enter finish done yes no back over"))
            QVERIFY(f.flow.handle(event).isEmpty());
        QCOMPARE(f.flow.phase(), Phase::LeadIn);
    }

    // Events in memorisation (run frame or school frame) and where they leave the run.
    void memorisationEvents_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<QString>("events");
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<bool>("dialogOpen");
        QTest::newRow("enter asks") << false << "enter" << Phase::Memorisation << true;
        QTest::newRow("enter, no stays") << false << "enter no" << Phase::Memorisation << false;
        QTest::newRow("enter, yes ends") << false << "enter yes" << Phase::Pause << false;
        QTest::newRow("second enter opens no second dialog")
            << false << "enter enter yes" << Phase::Pause << false;
        QTest::newRow("yes without a dialog") << false << "yes" << Phase::Memorisation << false;
        QTest::newRow("finish ends at once") << false << "finish" << Phase::Pause << false;
        QTest::newRow("done is not in the run frame")
            << false << "done" << Phase::Memorisation << false;
        QTest::newRow("school: done asks") << true << "done" << Phase::Memorisation << true;
        QTest::newRow("school: done, yes") << true << "done yes" << Phase::Pause << false;
        QTest::newRow("school: no finish button")
            << true << "finish" << Phase::Memorisation << false;
        QTest::newRow("playback over") << false << "over" << Phase::Pause << false;
        QTest::newRow("back leaves") << false << "back" << Phase::Left << false;
        QTest::newRow("back with the dialog open") << false << "enter back" << Phase::Left << false;
    }
    void memorisationEvents()
    {
        QFETCH(bool, school);
        QFETCH(QString, events);
        Fixture f(timedRun(school));
        f.toPhase(Phase::Memorisation);
        f.send(events);
        QTEST(f.flow.phase(), "phase");
        QTEST(f.flow.confirmationOpen(), "dialogOpen");
    }

    void clockAtZeroEndsMemorisationOnceEvenWithEnterAtTheSameInstant()
    {
        Fixture f(timedRun());
        f.toPhase(Phase::Memorisation);
        f.flow.handle(RunEvent::Enter); // the dialog is open when the time runs out
        f.clock.advance(60000);
        const Effects effects = f.flow.advance();
        QCOMPARE(f.flow.phase(), Phase::Pause);
        QVERIFY(has(effects, EffectKind::CloseConfirmation));
        QVERIFY(has(effects, EffectKind::StopMetronome));
        QCOMPARE(f.flow.memoTimeMs(), 60000);
        // The late "yes" of that dialog must not also skip the pause.
        QVERIFY(f.flow.handle(RunEvent::ConfirmYes).isEmpty());
        QVERIFY(f.flow.advance().isEmpty());
        QCOMPARE(f.flow.phase(), Phase::Pause);
        QCOMPARE(f.flow.countText(), QStringLiteral("15"));
    }

    void untimedMemorisationWaitsForTheUser()
    {
        RunFlowConfig config;
        Fixture f(config);
        f.wait(5000);
        QCOMPARE(f.flow.phase(), Phase::Memorisation);
        QVERIFY(!f.flow.nextDueMs());
        f.wait(3600000);
        QCOMPARE(f.flow.phase(), Phase::Memorisation);
    }

    void pause_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<qint64>("waitMs");
        QTest::addColumn<QString>("events");
        QTest::addColumn<Phase>("phase");
        QTest::newRow("counts 15 seconds") << false << qint64(14999) << "" << Phase::Pause;
        QTest::newRow("then recall") << false << qint64(15000) << "" << Phase::Recall;
        QTest::newRow("enter jumps to recall") << false << qint64(2000) << "enter" << Phase::Recall;
        QTest::newRow("instant memory") << false << qint64(0) << "finish" << Phase::Recall;
        QTest::newRow("school: enter too") << true << qint64(0) << "enter" << Phase::Recall;
        QTest::newRow("school: done asks first") << true << qint64(0) << "done" << Phase::Pause;
        QTest::newRow("school: done, yes") << true << qint64(0) << "done yes" << Phase::Recall;
        QTest::newRow("school: finish is not there")
            << true << qint64(0) << "finish" << Phase::Pause;
        QTest::newRow("back leaves") << false << qint64(0) << "back" << Phase::Left;
    }
    void pause()
    {
        QFETCH(bool, school);
        QFETCH(qint64, waitMs);
        QFETCH(QString, events);
        Fixture f(timedRun(school));
        f.toPhase(Phase::Pause);
        f.wait(waitMs);
        f.send(events);
        QTEST(f.flow.phase(), "phase");
    }

    void recallClockFinishesWithTheAnswersAndRecordsOnce()
    {
        Fixture f(timedRun());
        f.toPhase(Phase::Recall);
        const qint64 start = f.clock.nowMs();
        QCOMPARE(f.flow.recallStartMs(), start);
        const Effects effects = f.wait(300000);
        QCOMPARE(f.flow.phase(), Phase::Result);
        QVERIFY(has(effects, EffectKind::TakeAnswers));
        QCOMPARE(std::count_if(effects.begin(),
                               effects.end(),
                               [](const Effect &e) { return e.kind == EffectKind::RecordRun; }),
                 1);
        QCOMPARE(f.flow.recallTimeMs(), 300000);
        QVERIFY(f.wait(600000).isEmpty());
    }

    void recordsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("recordsRun");
        QTest::newRow("mode student") << true;
        QTest::newRow("another mode") << false;
    }
    void recordsOnlyWhenAsked()
    {
        QFETCH(bool, recordsRun);
        RunFlowConfig config = timedRun();
        config.recordsRun = recordsRun;
        Fixture f(config);
        f.toPhase(Phase::Recall);
        QCOMPARE(has(f.flow.handle(RunEvent::Finish), EffectKind::RecordRun), recordsRun);
    }

    void leavingBeforeTheResultRecordsNothing()
    {
        Fixture f(timedRun());
        f.toPhase(Phase::Recall);
        const Effects effects = f.flow.handle(RunEvent::Back);
        QVERIFY(has(effects, EffectKind::Leave));
        QVERIFY(!has(effects, EffectKind::RecordRun));
        QVERIFY(f.flow.handle(RunEvent::Finish).isEmpty());
        QVERIFY(f.wait(600000).isEmpty());
    }

    void result_data()
    {
        QTest::addColumn<bool>("school");
        QTest::addColumn<QString>("events");
        QTest::addColumn<Phase>("phase");
        QTest::newRow("finish goes back") << false << "finish" << Phase::Left;
        QTest::newRow("back goes back") << false << "back" << Phase::Left;
        QTest::newRow("enter does nothing") << false << "enter" << Phase::Result;
        QTest::newRow("school: done, no") << true << "done no" << Phase::Result;
        QTest::newRow("school: done, yes") << true << "done yes" << Phase::Left;
    }
    void result()
    {
        QFETCH(bool, school);
        QFETCH(QString, events);
        Fixture f(timedRun(school));
        f.toPhase(Phase::Recall);
        f.send(school ? "done yes" : "finish");
        QCOMPARE(f.flow.phase(), Phase::Result);
        f.send(events);
        QTEST(f.flow.phase(), "phase");
    }

    void configFromTheRouteState_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("routeState");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<RunFlowConfig>("config");
        const QJsonObject timed{{"timer", true}, {"memoGivenTime", 300000}};
        QTest::newRow("free play, timed, student")
            << "randomNumbers" << QJsonObject{{"levelType", "player"}, {"settings", timed}}
            << "student" << RunFlowConfig{false, false, true, {300000, true}, {1200000, true}};
        QTest::newRow("level run without timer, graduated")
            << "randomWords"
            << QJsonObject{{"levelType", "student"},
                           {"settings", QJsonObject{{"memoGivenTime", 5}}}}
            << "graduated" << RunFlowConfig{false, false, false, {300000, false}, {1200000, false}};
        QTest::newRow("school without a time")
            << "binaryNumbers" << QJsonObject{{"levelType", "school"}} << "student"
            << RunFlowConfig{true, false, true, {300000, true}, {5400000, true}};
        QTest::newRow("spoken: A-B-C and no memorisation clock")
            << "spokenNumbers"
            << QJsonObject{{"levelType", "player"},
                           {"settings", QJsonObject{{"timer", true}, {"amount", 150}}}}
            << "teacher" << RunFlowConfig{false, true, false, {}, {600000, true}};
        QTest::newRow("no route state at all")
            << "randomCards" << QJsonObject{} << ""
            << RunFlowConfig{false, false, false, {}, {9000000, false}};
    }
    void configFromTheRouteState()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, routeState);
        QFETCH(QString, mode);
        QTEST(runFlowConfig(key, routeState, mode), "config");
    }

    void memorisationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("route");
        QTest::newRow("enter") << int(MemoKey::Enter) << true << 0 << int(MemoKeyRoute::AskFinish);
        QTest::newRow("no group: right pages")
            << int(MemoKey::Right) << false << 0 << int(MemoKeyRoute::NextPage);
        QTest::newRow("no group: right on the last page")
            << int(MemoKey::Right) << false << 2 << int(MemoKeyRoute::Nothing);
        QTest::newRow("no group: left on the first page")
            << int(MemoKey::Left) << false << 0 << int(MemoKeyRoute::Nothing);
        QTest::newRow("no group: left pages back")
            << int(MemoKey::Left) << false << 1 << int(MemoKeyRoute::PreviousPage);
        QTest::newRow("group: arrows go to the view")
            << int(MemoKey::Left) << true << 1 << int(MemoKeyRoute::ToView);
        QTest::newRow("other keys go to the view")
            << int(MemoKey::Other) << false << 1 << int(MemoKeyRoute::ToView);
    }
    void memorisationKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, highlight);
        QFETCH(int, page);
        QTEST(int(routeMemoKey(MemoKey(key), highlight, page, 3)), "route");
    }
};

QTEST_GUILESS_MAIN(TestRunFlow)
#include "tst_run_flow.moc"
