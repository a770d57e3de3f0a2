#include "split_times.h"

#include <algorithm>
#include <limits>

namespace lumivo::run::rules {

SplitSummary summariseSplits(const QList<int> &splitMs)
{
    if (splitMs.isEmpty())
        return {};
    QList<int> sorted = splitMs;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype middle = sorted.size() / 2;
    const int median = sorted.size() % 2 == 1
                           ? sorted.at(middle)
                           : int((qint64(sorted.at(middle - 1)) + sorted.at(middle) + 1) / 2);
    const auto slowest = std::max_element(splitMs.begin(), splitMs.end());
    return {median, int(slowest - splitMs.begin())};
}

void SplitTimes::arrive(int start, qint64 nowMs)
{
    if (start == m_start)
        return;
    close(nowMs);
    m_start = start;
    m_sinceMs = nowMs;
}

void SplitTimes::close(qint64 nowMs)
{
    if (m_start < 0)
        return;
    m_stays[m_start] += std::max<qint64>(0, nowMs - m_sinceMs);
    m_start = -1;
}

QList<int> SplitTimes::splitMs() const
{
    QList<int> splits;
    splits.reserve(qsizetype(m_stays.size()));
    for (const auto &[start, ms] : m_stays)
        splits.append(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    return splits;
}

QList<int> SplitTimes::starts() const
{
    QList<int> starts;
    starts.reserve(qsizetype(m_stays.size()));
    for (const auto &entry : m_stays)
        starts.append(entry.first);
    return starts;
}

} // namespace lumivo::run::rules
