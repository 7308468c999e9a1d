#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace paginor {

// Finds the gutter of a photographed book spread: the darker valley where the two pages meet,
// near the middle of the (already rotated and cropped) page image.
class GutterDetector
{
public:
    // The gutter's horizontal position as a fraction of the width, in (0, 1); exactly 0.5 when
    // there is no clear gutter (an empty image included). The image is untouched.
    static double detect(const cv::Mat &image);

    // The same answer from the mean grey value of each column, left to right.
    static double fromColumnMeans(const std::vector<double> &means);

private:
    static std::vector<double> _movingAverage(const std::vector<double> &values, int window);
};

} // namespace paginor
