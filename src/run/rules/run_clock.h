#pragma once

// The monotonic time source of a run. Count-downs, clocks, the metronome and spoken digits
// measure intervals on it, so a change of the wall clock never stretches a run, and tests
// step it instead of sleeping. It is the application's one monotonic clock, the one sounds
// are scheduled on.

#include "state/monotonic_clock.h"

namespace lumivo::run::rules {

using RunClock = state::MonotonicClock;
using SteadyRunClock = state::SteadyClock;
using SteppedRunClock = state::ManualClock;

} // namespace lumivo::run::rules
