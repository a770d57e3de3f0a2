#pragma once

#include <QtGlobal>

namespace lumivo::state {

// A clock that only moves forward, in milliseconds from an arbitrary origin. A run's
// count-downs, clocks, metronome and scheduled sounds measure intervals on it, so a change
// of the wall clock never stretches them; tests step a manual one instead of sleeping.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 nowMs() const = 0;
};

// The process's steady clock: every instance reads the same timeline, so times taken by a
// page can be handed to the sound output.
class SteadyClock final : public MonotonicClock
{
public:
    qint64 nowMs() const override;
};

// Moves only when told to.
class ManualClock final : public MonotonicClock
{
public:
    explicit ManualClock(qint64 startMs = 0) : m_nowMs(startMs) {}
    qint64 nowMs() const override { return m_nowMs; }
    void set(qint64 ms) { m_nowMs = ms; }
    void advance(qint64 ms) { m_nowMs += ms; }

private:
    qint64 m_nowMs;
};

} // namespace lumivo::state
