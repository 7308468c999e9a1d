#include "infrastructure/services/image/gutter_detector.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace paginor {
namespace {

// A photographed spread: paper that darkens smoothly into the gutter, the table showing at
// both sides.
cv::Mat bookSpread(cv::Size size, double gutterFraction)
{
    cv::Mat spread(size, CV_8UC3);
    const double gutter = gutterFraction * size.width;
    const double spreadWidth = 0.03 * size.width;
    for (int x = 0; x < size.width; ++x) {
        const double distance = (x - gutter) / spreadWidth;
        double value = 215.0 - 70.0 * std::exp(-distance * distance);
        if (x < 0.04 * size.width || x > 0.96 * size.width)
            value = 90;
        spread.col(x).setTo(cv::Scalar(value - 10, value, value + 5));
    }
    return spread;
}

// A profile of paper at 200 with a flat valley of the given depth over [first, last].
std::vector<double> profileWithValley(int n, int first, int last, double depth)
{
    std::vector<double> means(n, 200.0);
    for (int i = first; i <= last; ++i)
        means[i] = 200.0 - depth;
    return means;
}

TEST(GutterDetector, FindsTheGutterOfASpread)
{
    // Reduced to 800 px wide, the gutter lies at column 424 (53 %).
    for (cv::Size size : {cv::Size(800, 560), cv::Size(1600, 1100)}) {
        const cv::Mat spread = bookSpread(size, 0.53);
        const cv::Mat before = spread.clone();
        EXPECT_NEAR(GutterDetector::detect(spread), 0.53, 1.0 / 800) << size.width;
        EXPECT_EQ(cv::norm(spread, before, cv::NORM_INF), 0);
    }
}

TEST(GutterDetector, NarrowDarkBandAnswersTheLeftEndOfItsSmoothedFloor)
{
    // Ten columns 40 levels darker, centred at 45 % of 800: columns 355..364. The 17-column
    // window has the same smallest value at 356..363; the leftmost wins.
    cv::Mat page(600, 800, CV_8UC3, cv::Scalar::all(200));
    page.colRange(355, 365).setTo(cv::Scalar::all(160));
    const double answer = GutterDetector::detect(page);
    EXPECT_DOUBLE_EQ(answer, 356.5 / 800);
    EXPECT_NEAR(answer, 0.45, 5.0 / 800);
}

cv::Mat darkOnlyInTheOuterTenths()
{
    // Rows 0..59 and 540..599 are left out; a valley there would be 40 levels deep.
    cv::Mat page(600, 800, CV_8UC3, cv::Scalar::all(200));
    page(cv::Rect(380, 0, 40, 60)).setTo(cv::Scalar::all(0));
    page(cv::Rect(380, 540, 40, 60)).setTo(cv::Scalar::all(0));
    return page;
}

TEST(GutterDetector, AnswersTheMiddleWithoutAClearGutter)
{
    struct Case
    {
        const char *what;
        cv::Mat image;
    };
    const std::vector<Case> cases{
        {"empty image", cv::Mat()},
        {"uniform page", cv::Mat(600, 800, CV_8UC3, cv::Scalar::all(210))},
        {"one pixel wide", cv::Mat(400, 1, CV_8UC3, cv::Scalar::all(30))},
        {"one pixel high", cv::Mat(1, 400, CV_8UC3, cv::Scalar::all(30))},
        {"dark only in the top and bottom tenths", darkOnlyInTheOuterTenths()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GutterDetector::detect(c.image), 0.5) << c.what;
}

TEST(GutterDetector, DepthThresholdIsEightLevels)
{
    // n = 200: window 4 (half 2), band 70..130, shoulders 60..70 and 130..140. The valley is
    // wider than the window, so its smoothed floor keeps the exact depth from column 102 on.
    EXPECT_EQ(GutterDetector::fromColumnMeans(profileWithValley(200, 100, 119, 7.0)), 0.5);
    EXPECT_DOUBLE_EQ(GutterDetector::fromColumnMeans(profileWithValley(200, 100, 119, 8.0)), 102.5 / 200);
}

TEST(GutterDetector, SearchesOnlyTheMiddleBand)
{
    // A deep valley at 20 % is not seen.
    EXPECT_EQ(GutterDetector::fromColumnMeans(profileWithValley(200, 35, 45, 60.0)), 0.5);

    // With it, a shallower dip inside the band is answered when it is deep enough.
    std::vector<double> means = profileWithValley(200, 35, 45, 60.0);
    for (int i = 120; i <= 125; ++i)
        means[i] = 188.0;
    EXPECT_DOUBLE_EQ(GutterDetector::fromColumnMeans(means), 122.5 / 200);
}

TEST(GutterDetector, RightShoulderReachesJustPastSeventyPercent)
{
    // n = 90: 0.7 × 90 floors to 62 but the shoulder ends at column 63, whose smoothed value
    // already takes in the darker paper from column 64 on. That lowers the right shoulder from
    // 200 to about 194, and a valley 10 levels deep is no longer deep enough.
    std::vector<double> means = profileWithValley(90, 40, 44, 10.0);
    for (int i = 64; i < 90; ++i)
        means[i] = 100.0;
    EXPECT_EQ(GutterDetector::fromColumnMeans(means), 0.5);

    // The same valley with uniform paper on the right is found (window 3: floor at 41).
    EXPECT_DOUBLE_EQ(GutterDetector::fromColumnMeans(profileWithValley(90, 40, 44, 10.0)), 41.5 / 90);
}

TEST(GutterDetector, EmptyOrSingleColumnProfileAnswersTheMiddle)
{
    EXPECT_EQ(GutterDetector::fromColumnMeans({}), 0.5);
    EXPECT_EQ(GutterDetector::fromColumnMeans({12.0}), 0.5);
}

} // namespace
} // namespace paginor
