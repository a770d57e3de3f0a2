#include "monotonic_clock.h"

#include <QElapsedTimer>

namespace lumivo::state {

qint64 SteadyClock::nowMs() const
{
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

} // namespace lumivo::state
