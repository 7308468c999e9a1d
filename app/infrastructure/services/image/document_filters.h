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

    // An empty image answers an empty image. A preview passes the size of the page the image
    // stands for (a reduced copy of it): the filter's sizes, worked out for the page, are then
    // scaled to the image (the background's reduction and kernel, the black-and-white block
    // and its clean-up, the sharpening), so the preview looks like the page it gives, reduced.
    // Without it, or at the image's own size, the sizes are the image's own.
    static cv::Mat apply(cv::Mat image, Filter filter, cv::Size pageSize = cv::Size());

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

    // Every size a filter works with, for one image.
    struct Sizes
    {
        BackgroundGeometry background;
        int blockSize; // black and white: the threshold's neighbourhood
        int medianAperture; // black and white: the clean-up; 1 is none
        double sharpenSigma; // enhance: the unsharp mask's blur
    };

    static BackgroundGeometry _backgroundGeometry(int width, int height);
    static int _blackWhiteBlockSize(int width, int height);
    // The image's own sizes, or those of the page it stands for scaled to it.
    static Sizes _sizesFor(cv::Size image, cv::Size page);
    static const std::array<std::uint8_t, 256> &_lightenTable();
    static int _odd(int n);

    static cv::Mat _background(const cv::Mat &image, const BackgroundGeometry &geometry);
    // Releases the image once divided.
    static cv::Mat _flatten(cv::Mat image, const BackgroundGeometry &geometry);
    static cv::Mat _enhance(cv::Mat image, const Sizes &sizes);
    static cv::Mat _lighten(const cv::Mat &image);
    static cv::Mat _noShadow(cv::Mat image, const Sizes &sizes);
    static cv::Mat _blackWhite(cv::Mat image, const Sizes &sizes);
    static cv::Mat _grayscale(cv::Mat image);
};

} // namespace paginor
