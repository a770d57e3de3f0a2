#include "clock.h"

namespace lumivo::state {

QString Clock::today() const
{
    return now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace lumivo::state
