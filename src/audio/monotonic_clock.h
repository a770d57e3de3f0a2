#pragma once

#include "state/monotonic_clock.h"

namespace lumivo::audio {

// Sounds are scheduled on the application's one monotonic clock.
using MonotonicClock = state::MonotonicClock;
using SteadyClock = state::SteadyClock;
using ManualClock = state::ManualClock;

} // namespace lumivo::audio
