/*
 * Turns a page image into one mean grey value per column, smooths that profile and takes its
 * darkest column between 35% and 65% of the width. The valley counts only when it is clearly
 * darker than the columns on both sides; otherwise the answer is the middle, 0.5. Positions are
 * fractions of the width, so measuring on a reduced copy needs no scaling back.
 */
#include "infrastructure/services/image/gutter_detector.h"

#include "infrastructure/services/image/image_size_limit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace paginor {

namespace {

// Just above 0.7: floor(0.7 × n) falls one column short for some widths (90 gives 62, not 63).
constexpr double rightShoulderEnd = 0.7000000000000001;
// In grey levels of the smoothed profile: shoulders of 180 and 150 with a valley of 143 give a
// depth of 7, so 0.5 is answered.
constexpr double minimumDepth = 8.0;

// The count must be at least 1, or the clamp's upper bound would fall below its lower one.
std::ptrdiff_t clampedIndex(double position, std::ptrdiff_t count)
{
    return std::clamp(static_cast<std::ptrdiff_t>(std::floor(position)), std::ptrdiff_t{0}, count - 1);
}

// Both ends are included, so last must not come before first.
double meanOf(const std::vector<double> &values, std::ptrdiff_t first, std::ptrdiff_t last)
{
    double sum = 0;
    for (std::ptrdiff_t i = first; i <= last; ++i)
        sum += values[static_cast<std::size_t>(i)];
    return sum / static_cast<double>(last - first + 1);
}

} // namespace

double GutterDetector::detect(const cv::Mat &image)
{
    if (image.empty())
        return 0.5;

    std::vector<double> means;
    {
        cv::Mat grey;
        cv::cvtColor(limitLongestSide(image, 800), grey, cv::COLOR_BGR2GRAY);

        // The upper and lower tenth, where page edges and hands show, are left out.
        const int rows = grey.rows;
        // The bottom row is exclusive: of 600 rows, 60 to 539 are averaged.
        const int top = static_cast<int>(std::floor(0.1 * rows));
        const int bottom = std::max(top + 1, static_cast<int>(std::ceil(0.9 * rows)));
        cv::Mat columnMeans;
        cv::reduce(grey.rowRange(top, bottom), columnMeans, 0, cv::REDUCE_AVG, CV_64F);
        means.assign(columnMeans.begin<double>(), columnMeans.end<double>());
    }
    return fromColumnMeans(means);
}

double GutterDetector::fromColumnMeans(const std::vector<double> &means)
{
    if (means.empty())
        return 0.5;
    const auto n = static_cast<std::ptrdiff_t>(means.size());
    const double count = static_cast<double>(n);

    // 800 columns give 16, which the centred average turns into 17 columns: 8 on each side and the
    // column itself.
    const int window = static_cast<int>(std::max(3L, std::lround(0.02 * count)));
    const std::vector<double> smoothed = _movingAverage(means, window);

    // For 800 columns the search runs from 280 to 520, and the shoulders cover 240 to 280 and 520
    // to 560.
    const std::ptrdiff_t start = clampedIndex(0.35 * count, n);
    const std::ptrdiff_t end = clampedIndex(0.65 * count, n);
    std::ptrdiff_t gutter = start;
    for (std::ptrdiff_t i = start + 1; i <= end; ++i) {
        if (smoothed[static_cast<std::size_t>(i)] < smoothed[static_cast<std::size_t>(gutter)])
            gutter = i; // strict: the leftmost of equal values wins
    }

    const double leftShoulder = meanOf(smoothed, clampedIndex(0.3 * count, n), start);
    const double rightShoulder = meanOf(smoothed, end, clampedIndex(rightShoulderEnd * count, n));
    // Measured from the darker shoulder, so a page that merely darkens towards one side shows no
    // valley.
    const double depth = std::min(leftShoulder, rightShoulder) - smoothed[static_cast<std::size_t>(gutter)];
    if (depth >= minimumDepth)
        return (static_cast<double>(gutter) + 0.5) / count;
    return 0.5;
}

std::vector<double> GutterDetector::_movingAverage(const std::vector<double> &values, int window)
{
    const std::size_t n = values.size();
    // prefix[i] is the sum of the values before i, so each mean takes one subtraction whatever the
    // window.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + values[i];

    // A centred window, cut short at both ends of the profile.
    const auto half = static_cast<std::ptrdiff_t>(window / 2);
    const auto count = static_cast<std::ptrdiff_t>(n);
    std::vector<double> smoothed(n);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        // hi is exclusive. With half at 8, column 0 averages columns 0 to 8 and divides by 9, so
        // the ends are not darkened.
        const std::ptrdiff_t lo = std::max<std::ptrdiff_t>(0, i - half);
        const std::ptrdiff_t hi = std::min<std::ptrdiff_t>(count, i + half + 1);
        smoothed[static_cast<std::size_t>(i)] =
            (prefix[static_cast<std::size_t>(hi)] - prefix[static_cast<std::size_t>(lo)])
            / static_cast<double>(hi - lo);
    }
    return smoothed;
}

} // namespace paginor
