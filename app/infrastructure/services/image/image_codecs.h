#pragma once

#include <opencv2/core.hpp>
// Only the flag and parameter names: nothing of it is linked outside the module.
#include <opencv2/imgcodecs.hpp>

#include <string>
#include <vector>

namespace paginor {

// OpenCV's image decoder and encoder (imdecode, imencode), in a module of their own that is
// loaded at the first use. Debian's imgcodecs library brings some 140 libraries with it (GDAL,
// HDF5, database clients...) for formats the pipeline never reads; linked into the program
// they cost about half a second before the first frame. Safe from any thread; a module that
// cannot be loaded fails the call with a std::runtime_error that says so.
class ImageCodecs
{
public:
    // cv::imdecode of the encoded bytes (a 1 × n CV_8U matrix).
    static cv::Mat decode(const cv::Mat &encoded, int flags);
    // cv::imencode: false when the encoder refuses.
    static bool encode(const std::string &extension, const cv::Mat &image, std::vector<uchar> &bytes,
                       const std::vector<int> &parameters = {});

    // Loads the module now, so that the first picture does not wait for it; false when it
    // cannot be loaded (the calls will then fail).
    static bool load();
};

} // namespace paginor
