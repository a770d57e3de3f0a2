#pragma once

// The CPU time this process has used, in milliseconds: what a benchmark charges to one step.

#include <ctime>

inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
