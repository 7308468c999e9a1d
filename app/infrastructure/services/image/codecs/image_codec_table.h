#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace paginor {

// What the codec module (libpaginor-codecs.so) hands to ImageCodecs: OpenCV's own functions.
struct ImageCodecTable
{
    cv::Mat (*decode)(const cv::Mat &encoded, int flags);
    bool (*encode)(const std::string &extension, const cv::Mat &image, std::vector<uchar> &bytes,
                   const std::vector<int> &parameters);
};

// The module's one entry point, looked up by this name.
inline constexpr const char *kImageCodecTableSymbol = "paginor_image_codec_table";

} // namespace paginor
