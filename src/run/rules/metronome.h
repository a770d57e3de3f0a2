#pragma once

// The metronome of a memorisation view: a beat one interval after the highlight last moved
// (or after the metronome was started). On a beat the view moves to the next group, then
// plays the tick. The view drives it with a single-shot timer on nextBeatMs(), or a test
// with a stepped clock.

#include "run_clock.h"

#include <QtGlobal>

#include <optional>

namespace lumivo::run::rules {

class Metronome
{
public:
    // `settingSeconds` is the stored `metronome`; `beats` is false when the view has no
    // highlight group or no next-group action, and then no beat is ever due.
    Metronome(double settingSeconds, bool beats, const RunClock &clock);

    // Arms the first beat, when the view appears.
    void start();
    // The frame's toggle: stops a running metronome, restarts a stopped one at the setting.
    void toggle();
    // A key handed to the view, or the last group reached.
    void stop();
    // Every move of the highlight start re-arms the beat, manual moves included.
    void highlightMoved();

    bool running() const { return m_beats && m_intervalMs > 0; }
    double intervalSeconds() const { return m_intervalMs / 1000.0; }
    std::optional<qint64> nextBeatMs() const;

    // True once per due beat: the view then runs next-group and plays the tick, in that
    // order. The next beat is armed from this one even when next-group moves nothing.
    bool takeBeat();

private:
    qint64 m_settingMs;
    bool m_beats;
    const RunClock &m_clock;
    qint64 m_intervalMs;
    std::optional<qint64> m_due;
};

} // namespace lumivo::run::rules
