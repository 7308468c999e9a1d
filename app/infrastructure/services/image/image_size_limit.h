#pragma once

#include <opencv2/core.hpp>

namespace paginor {

// The image with its longest side brought down to maxSide (INTER_AREA), each side rounded half
// away from zero and at least 1. An image no larger comes back as it is, neither resized nor
// copied.
cv::Mat limitLongestSide(const cv::Mat &image, int maxSide);

} // namespace paginor
