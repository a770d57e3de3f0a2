#pragma once

// The time the highlight group stays on each group while memorising, from the moment it
// arrives until it moves on (by key, arrow, page or beat), for the history. Groups are told
// apart by their first item; a group the learner returns to adds up its stays. Times come
// from the run's monotonic clock, so the recorder itself stays a few integer operations a
// move.

#include <QList>
#include <QtGlobal>

#include <map>

namespace lumivo::run::rules {

// What the result's strip of split times tells: the median time a group (the mean of the
// two middle ones for an even count) and the slowest group (the first of equals; -1 for none).
struct SplitSummary
{
    int medianMs = 0;
    int slowest = -1;
    bool operator==(const SplitSummary &) const = default;
};
SplitSummary summariseSplits(const QList<int> &splitMs);

class SplitTimes
{
public:
    // The group starting at `start` has the highlight from `nowMs` on; the group before it
    // is closed. Arriving again on the group that has it changes nothing.
    void arrive(int start, qint64 nowMs);
    // Memorisation ended at `nowMs`: the group that has the highlight is closed. Later calls
    // change nothing until the next arrive().
    void close(qint64 nowMs);
    // One entry a group the highlight stayed on, in item order, in milliseconds.
    QList<int> splitMs() const;
    // The first item of each of those groups, in the same order.
    QList<int> starts() const;

private:
    std::map<int, qint64> m_stays;
    int m_start = -1;
    qint64 m_sinceMs = 0;
};

} // namespace lumivo::run::rules
