#include "personal_best.h"

namespace lumivo::results {

BestVerdict judgeBest(std::optional<double> earlierBest, double point)
{
    return BestVerdict{earlierBest.has_value() && point > *earlierBest, earlierBest};
}

} // namespace lumivo::results
