#pragma once

// The run's two clocks: their limits (the minute rule, the recall time table, the school
// default), the texts the clock and the result board show, and a count-down whose target is
// fixed once. All of it is a function of milliseconds; the view owns the 100 ms timer.

#include "run_settings.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumivo::run::rules {

inline constexpr int kClockRefreshMs = 100;
inline constexpr qint64 kSchoolDefaultLimitMs = 5 * kMinuteMs;

// The recall limit of the time table, by exercise key (an unknown key reads as the card
// views' exercise, random cards) and the memorisation limit in ms (read by
// the minute rule, then compared exactly) or, for spoken numbers, the digit count.
qint64 recallTableMs(const QString &exerciseKey, qint64 memoGivenMs, int amount);

// The recall limit of a run: a competition format's own `recallGivenTime` when the settings
// carry one, else the time table's value.
qint64 recallLimitMs(const QString &exerciseKey, const QJsonObject &settings);

// A clock's limit and whether it is shown and counts down at all.
struct ClockPlan
{
    qint64 limitMs = 0;
    bool runs = false;
    bool operator==(const ClockPlan &) const = default;
};

// Memorisation: the minute-rule value of `memoGivenTime`; 5 minutes in a school run without
// one; runs in school runs and where `timer` is on.
ClockPlan memorisationClock(const QJsonObject &settings, bool school);
// Recall: the format's or the time table's value (recallLimitMs), with the same school default and
// the same switch.
ClockPlan recallClock(const QString &exerciseKey, const QJsonObject &settings, bool school);

// The limits a result board shows: 0 unless `timer` is on. Spoken numbers show their
// playback length, amount × speed, as the memorisation limit.
struct ShownLimits
{
    qint64 memoMs = 0;
    qint64 recallMs = 0;
    bool operator==(const ShownLimits &) const = default;
};
ShownLimits shownLimits(const QString &exerciseKey, const QJsonObject &settings);

// A used time beyond a non-zero limit shows as the limit (the clock fires up to a refresh
// late).
qint64 shownUsedTime(qint64 usedMs, qint64 limitMs);

// Time left, whole seconds rounded down: "04:59", "01:05:00"; nothing left shows "0".
QString clockText(qint64 leftMs);
// Elapsed time: "04:59.950", "01:00:00.000"; 0 shows "-".
QString durationText(qint64 elapsedMs);

// A clock that counts down to a target fixed the first time it is started.
class Countdown
{
public:
    explicit Countdown(ClockPlan plan) : m_plan(plan) {}

    // Fixes the target (now + limit) unless it is already fixed or the clock does not run.
    void start(qint64 nowMs);
    bool runs() const { return m_plan.runs; }
    std::optional<qint64> targetMs() const { return m_target; }

    qint64 leftMs(qint64 nowMs) const;
    QString text(qint64 nowMs) const { return clockText(leftMs(nowMs)); }
    // True exactly once: the first call at or after the target.
    bool takeExpiry(qint64 nowMs);

private:
    ClockPlan m_plan;
    std::optional<qint64> m_target;
    bool m_expired = false;
};

} // namespace lumivo::run::rules
