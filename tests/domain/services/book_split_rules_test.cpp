/*
 * Pins the arithmetic of a cut position held as a fraction: clamping to 0.2–0.8, steps of 0.01
 * within those bounds, and conversion to a whole percent.
 */
#include "domain/services/book_split_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace paginor {
namespace {

TEST(BookSplitRules, ClampKeepsTheCutAwayFromTheEdges)
{
    // NaN compares false with everything, so bounds checks alone would not catch it; it becomes
    // the middle, 0.5, while an infinity goes to the bound on its side.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {
        {0.1, 0.2},  {0.2, 0.2}, {0.5, 0.5}, {0.37, 0.37}, {0.8, 0.8},
        {0.95, 0.8}, {-3, 0.2},  {inf, 0.8}, {-inf, 0.2},  {nan, 0.5},
    };
    for (const auto &[fraction, expected] : cases) {
        EXPECT_DOUBLE_EQ(BookSplitRules::clamp(fraction), expected) << fraction;
    }
}

TEST(BookSplitRules, StepsStayInsideTheBounds)
{
    EXPECT_DOUBLE_EQ(BookSplitRules::increase(0.5), 0.51);
    EXPECT_DOUBLE_EQ(BookSplitRules::decrease(0.5), 0.49);
    EXPECT_DOUBLE_EQ(BookSplitRules::increase(0.8), 0.8);
    EXPECT_DOUBLE_EQ(BookSplitRules::decrease(0.2), 0.2);
    // The result of a step is clamped: 0.795 + 0.01 = 0.805 gives 0.8, and 0.1 + 0.01 = 0.11 is
    // raised to 0.2.
    EXPECT_DOUBLE_EQ(BookSplitRules::increase(0.795), 0.8);
    EXPECT_DOUBLE_EQ(BookSplitRules::increase(0.1), 0.2);
    EXPECT_DOUBLE_EQ(BookSplitRules::decrease(std::numeric_limits<double>::quiet_NaN()), 0.5);
}

TEST(BookSplitRules, PercentRoundsHalvesAwayFromZero)
{
    // No clamping here: 0.004 gives 0. Rounding half up would turn -0.5 into 0, not -1.
    const std::pair<double, int> cases[] = {
        {0.375, 38}, {0.5, 50}, {0.2, 20}, {0.8, 80}, {0.004, 0}, {0.005, 1}, {-0.005, -1}, {0.51, 51},
    };
    for (const auto &[fraction, expected] : cases) {
        EXPECT_EQ(BookSplitRules::percent(fraction), expected) << fraction;
    }
}

} // namespace
} // namespace paginor
