#pragma once

// Whether a run is a new personal best of its format.

#include <optional>

namespace lumivo::results {

struct BestVerdict
{
    bool newBest = false;       // the run beat an earlier best
    std::optional<double> best; // the best before the run; nullopt for a first run
};

// A run beats the best only by a higher point; the first run of a format sets the best
// without being announced as beating one.
BestVerdict judgeBest(std::optional<double> earlierBest, double point);

} // namespace lumivo::results
