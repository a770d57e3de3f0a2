#pragma once

// The monotonic time source of a run. Count-downs, clocks, the metronome and spoken digits
// measure intervals on it, so a change of the wall clock never stretches a run, and tests
// step it instead of sleeping.

#include <QElapsedTimer>
#include <QtGlobal>

namespace lumivo::run::rules {

class RunClock
{
public:
    virtual ~RunClock() = default;
    virtual qint64 nowMs() const = 0;
};

class SteadyRunClock final : public RunClock
{
public:
    SteadyRunClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

// Moves only when told to.
class SteppedRunClock final : public RunClock
{
public:
    explicit SteppedRunClock(qint64 startMs = 0) : m_now(startMs) {}
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }
    void set(qint64 ms) { m_now = ms; }

private:
    qint64 m_now;
};

} // namespace lumivo::run::rules
