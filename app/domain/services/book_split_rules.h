#pragma once

namespace paginor {

// Where a book spread may be cut: a fraction of the cropped page's width from its left
// edge, kept away from the edges so that both halves stay usable.
class BookSplitRules
{
public:
    BookSplitRules() = delete;

    static constexpr double kMinFraction = 0.2;
    static constexpr double kMaxFraction = 0.8;
    static constexpr double kFallbackFraction = 0.5;
    static constexpr double kStep = 0.01;

    // Into 0.2..0.8; not-a-number gives 0.5.
    static double clamp(double fraction);
    static double increase(double fraction);
    static double decrease(double fraction);
    // The fraction as a whole percentage, halves away from zero (0.375 gives 38).
    static int percent(double fraction);
};

} // namespace paginor
