#include "metronome.h"

#include <cmath>

namespace lumivo::run::rules {

namespace {

qint64 toMs(double seconds)
{
    // An hour between beats is already no metronome; the bound keeps the product in range.
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3600)
        return 0;
    return std::llround(seconds * 1000);
}

} // namespace

Metronome::Metronome(double settingSeconds, bool beats, const RunClock &clock)
    : m_settingMs(toMs(settingSeconds)), m_beats(beats), m_clock(clock), m_intervalMs(m_settingMs)
{}

void Metronome::start()
{
    highlightMoved();
}

void Metronome::toggle()
{
    if (running()) {
        stop();
        return;
    }
    m_intervalMs = m_settingMs;
    start();
}

void Metronome::stop()
{
    m_intervalMs = 0;
    m_due.reset();
}

void Metronome::highlightMoved()
{
    if (running())
        m_due = m_clock.nowMs() + m_intervalMs;
}

std::optional<qint64> Metronome::nextBeatMs() const
{
    return running() ? m_due : std::nullopt;
}

bool Metronome::takeBeat()
{
    if (!running() || !m_due || m_clock.nowMs() < *m_due)
        return false;
    m_due = m_clock.nowMs() + m_intervalMs;
    return true;
}

} // namespace lumivo::run::rules
