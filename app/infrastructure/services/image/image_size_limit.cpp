/*
 * Derives one scale from the longest side and applies it to both sides.
 */
#include "infrastructure/services/image/image_size_limit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace paginor {

cv::Mat limitLongestSide(const cv::Mat &image, int maxSide)
{
    const int longest = std::max(image.cols, image.rows);
    // The returned cv::Mat shares its pixels with the argument, so writing into it changes both.
    if (maxSide >= longest)
        return image;
    const double scale = static_cast<double>(maxSide) / longest;
    // A 5000 × 3 image limited to 300 has scale 0.06: 300 wide, and a height of 0.18 that rounds
    // to 0 and is raised to 1, because cv::resize fails on an empty size.
    const cv::Size size(static_cast<int>(std::max(1L, std::lround(scale * image.cols))),
                        static_cast<int>(std::max(1L, std::lround(scale * image.rows))));
    cv::Mat reduced;
    cv::resize(image, reduced, size, 0, 0, cv::INTER_AREA);
    return reduced;
}

} // namespace paginor
