#pragma once

// The phases of a run and what moves between them: the lead-in count-down (or the spoken
// numbers' A-B-C), memorisation, the 15-second pause, recall, the result, and leaving. The
// page feeds it events and the passing of time and performs the effects it returns; it keeps
// the times the result and the practice record need.

#include "clocks.h"
#include "run_clock.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace lumivo::run::rules {

enum class Phase { LeadIn, Memorisation, Pause, Recall, Result, Left };

enum class RunEvent {
    Enter,  // the key: asks to finish memorisation or recall, skips the pause
    Finish, // the run frame's footer button ("Instant memory" in the pause)
    Done,   // the school frame's "Болсон": always asks first
    ConfirmYes,
    ConfirmNo,
    Back,             // leaves at once from any phase that shows a back button
    MemorisationOver, // the view ended memorisation itself (spoken playback ran out)
};

enum class EffectKind {
    ShowPhase, // replace the view by the current phase's
    ShowCount, // the count-down shows countText()
    PlayClip,  // play Effect::clip at Effect::dueMs
    StopMetronome,
    StopPlayback, // spoken digits: drop the pending step
    TakeAnswers,  // read the recall view's answers before it goes
    OpenConfirmation,
    CloseConfirmation,
    RecordRun, // mode "student": send the practice log, save today's time
    Leave,     // back one history entry; nothing more happens in this run
};

struct Effect
{
    EffectKind kind;
    QString clip;
    // PlayClip: when the clip is due on the run's clock; given ahead, so that the sound
    // output can start it on the dot.
    qint64 dueMs = 0;
    bool operator==(const Effect &) const = default;
};
using Effects = QList<Effect>;

struct RunFlowConfig
{
    bool school = false;       // the school frame: "Болсон" instead of "Finish"
    bool spokenLeadIn = false; // A-B-C instead of 5 … 1
    bool recordsRun = false;   // mode "student"
    ClockPlan memoClock;
    ClockPlan recallClock;
    bool operator==(const RunFlowConfig &) const = default;
};

// The configuration of a run from the route state the settings page hands over ({ levelType,
// settings, … }) and `general.mode`. Spoken numbers play instead of showing a clock while
// memorising.
RunFlowConfig
runFlowConfig(const QString &exerciseKey, const QJsonObject &routeState, const QString &mode);

inline constexpr int kLeadInSeconds = 5;
inline constexpr int kPauseSeconds = 15;
inline constexpr qint64 kCountStepMs = 1000;

class RunFlow
{
public:
    RunFlow(RunFlowConfig config, const RunClock &clock);

    // Enters the lead-in.
    Effects start();
    Effects handle(RunEvent event);
    // Lets time pass: count-down steps and clocks reaching 0. Call it when nextDueMs() comes
    // (and freely in between: it does nothing early).
    Effects advance();
    // When advance() next has something to do; none when only an event can move the run.
    std::optional<qint64> nextDueMs() const;

    Phase phase() const { return m_phase; }
    const RunFlowConfig &config() const { return m_config; }
    // The count-down's number or letter ("5", "A", "15"); empty outside lead-in and pause.
    QString countText() const;
    bool confirmationOpen() const { return m_confirmingIn.has_value(); }
    // The clock of the current phase, when it runs; its target is fixed on entering.
    const Countdown *clock() const;

    qint64 memoStartMs() const { return m_memoStart; }
    qint64 memoTimeMs() const { return m_memoTime; }
    qint64 recallStartMs() const { return m_recallStart; }
    qint64 recallTimeMs() const { return m_recallTime; }

private:
    void enter(Phase phase, Effects &out);
    void endMemorisation(Effects &out);
    void finishRecall(Effects &out);
    void leave(Effects &out);
    void ask(Effects &out);
    void closeConfirmation(Effects &out);
    void confirmed(Effects &out);
    int countSteps() const;

    RunFlowConfig m_config;
    const RunClock &m_clock;
    Phase m_phase = Phase::LeadIn;
    bool m_started = false;
    qint64 m_phaseStart = 0;
    int m_shownStep = 0;
    std::optional<Phase> m_confirmingIn;
    Countdown m_memoClock;
    Countdown m_recallClock;
    qint64 m_memoStart = 0;
    qint64 m_memoTime = 0;
    qint64 m_recallStart = 0;
    qint64 m_recallTime = 0;
};

// Keys during memorisation, before the view sees them.
enum class MemoKey { Enter, Left, Right, Other };
enum class MemoKeyRoute {
    AskFinish,    // Enter: the page sends RunEvent::Enter
    PreviousPage, // no highlight group: Left and Right page
    NextPage,
    Nothing, // a page key at the first or last page
    ToView,  // the view's handler; the metronome stops
};
MemoKeyRoute routeMemoKey(MemoKey key, bool highlightOn, int page, int pageCount);

} // namespace lumivo::run::rules
