#pragma once

#include "domain/entities/image_filter.h"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace paginor {

// The six looks a page can be rendered with. Every operation takes an 8-bit BGR image, leaves
// its pixels untouched and answers a new matrix of the same size and type; called only inside
// the image pipeline's background workers. The filters take their input by value and let go
// of it as soon as they no longer read it: a caller that moves its page in lets that buffer
// serve a later step (see BufferRecyclingScope).
class DocumentFilters
{
public:
    using Filter = ImageFilter;

    // An empty image answers an empty image.
    static cv::Mat apply(cv::Mat image, Filter filter);

    // The paper's estimated background of a one- or three-channel image, at the image's size.
    static cv::Mat background(const cv::Mat &image);

private:
    friend struct DocumentFiltersProbe; // tests check the working sizes

    struct BackgroundGeometry
    {
        int width;
        int height;
        int kernel;
    };

    static BackgroundGeometry _backgroundGeometry(int width, int height);
    static int _blackWhiteBlockSize(int width, int height);
    static const std::array<std::uint8_t, 256> &_lightenTable();
    static int _odd(int n);

    // Releases the image once divided.
    static cv::Mat _flatten(cv::Mat image);
    static cv::Mat _enhance(cv::Mat image);
    static cv::Mat _lighten(const cv::Mat &image);
    static cv::Mat _noShadow(cv::Mat image);
    static cv::Mat _blackWhite(cv::Mat image);
    static cv::Mat _grayscale(cv::Mat image);
};

} // namespace paginor
