#include "split_times.h"

#include <algorithm>
#include <limits>

namespace lumivo::run::rules {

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

} // namespace lumivo::run::rules
