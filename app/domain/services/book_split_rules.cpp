/*
 * Moves a cut fraction in steps and holds it within its limits: a step past a limit stops there,
 * so increasing 0.8 gives 0.8 again.
 */
#include "domain/services/book_split_rules.h"

#include <algorithm>
#include <cmath>

namespace paginor {

double BookSplitRules::clamp(double fraction)
{
    // NaN compares false with both limits, so std::clamp could not bring it into range.
    if (std::isnan(fraction)) {
        return kFallbackFraction;
    }
    return std::clamp(fraction, kMinFraction, kMaxFraction);
}

double BookSplitRules::increase(double fraction)
{
    return clamp(fraction + kStep);
}

double BookSplitRules::decrease(double fraction)
{
    return clamp(fraction - kStep);
}

int BookSplitRules::percent(double fraction)
{
    return static_cast<int>(std::lround(fraction * 100.0));
}

} // namespace paginor
