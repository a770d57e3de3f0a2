#pragma once

#include <QtGlobal>

namespace lumivo::audio {

// A clock that only moves forward, in milliseconds from an arbitrary origin. Sounds are
// scheduled on it; tests step a manual one instead of sleeping.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual qint64 nowMs() const = 0;
};

// The process's steady clock: every instance reads the same timeline.
class SteadyClock final : public MonotonicClock
{
public:
    qint64 nowMs() const override;
};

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

} // namespace lumivo::audio
