/*
 * Applies one of the document filters to a BGR image. apply first works out kernel and block
 * sizes, then dispatches to the filter. Shadow removal, enhancement and black-and-white share
 * _flatten, which divides the image by an estimate of its paper brightness made on a reduced copy.
 * When the image is a scaled version of a known page, the sizes come from that page and are scaled
 * along, so both get a similar look. Apart from a constant lookup table there is no shared state.
 */
#include "infrastructure/services/image/document_filters.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace paginor {

// Taken by value: a Mat copy shares its pixels, so the early releases in the filters free memory
// only if the caller has moved its image in.
cv::Mat DocumentFilters::apply(cv::Mat image, Filter filter, cv::Size pageSize)
{
    if (image.empty())
        return cv::Mat();
    const Sizes sizes = _sizesFor(image.size(), pageSize);
    switch (filter) {
    case Filter::original:
        // A clone, so that changing the result cannot alter the caller's pixels.
        return image.clone();
    case Filter::enhance:
        return _enhance(std::move(image), sizes);
    case Filter::lighten:
        return _lighten(image);
    case Filter::noShadow:
        return _noShadow(std::move(image), sizes);
    case Filter::blackWhite:
        return _blackWhite(std::move(image), sizes);
    case Filter::grayscale:
        return _grayscale(std::move(image));
    }
    return image.clone();
}

// Without a usable page size the image is measured by itself. Otherwise, for a 3000 × 4000 page
// and a 750 × 1000 image, the scale is 0.25: the page's kernel of 63 becomes 17, its block of 75
// becomes 19, the median is dropped and the sharpening sigma falls from 1.2 to 0.3.
DocumentFilters::Sizes DocumentFilters::_sizesFor(cv::Size image, cv::Size page)
{
    const auto own = [](cv::Size size) {
        return Sizes{_backgroundGeometry(size.width, size.height), _blackWhiteBlockSize(size.width, size.height), 3,
                     1.2};
    };
    if (page.width <= 0 || page.height <= 0 || page == image)
        return own(image);
    const Sizes paged = own(page);
    const double scale = static_cast<double>(std::max(image.width, image.height)) / std::max(page.width, page.height);
    const auto scaled = [scale](int size) { return static_cast<int>(std::lround(size * scale)); };
    Sizes sizes = paged;
    // The background is estimated at the same fraction of the image as of the page.
    sizes.background.width = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(image.width) * paged.background.width / page.width)));
    sizes.background.height = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(image.height) * paged.background.height / page.height)));
    // Rounding can give an even number, so oddness is restored after scaling; 15.75 rounds to 16
    // and becomes 17.
    sizes.background.kernel = _odd(std::max(1, scaled(paged.background.kernel)));
    // Three is the smallest block adaptiveThreshold accepts.
    sizes.blockSize = _odd(std::max(3, scaled(paged.blockSize)));
    // Under three pixels the page's clean-up is finer than the image: none.
    const int aperture = scaled(paged.medianAperture);
    sizes.medianAperture = aperture >= 3 ? _odd(aperture) : 1;
    sizes.sharpenSigma = paged.sharpenSigma * scale;
    return sizes;
}

// Rounds even sizes up, since Gaussian kernels, threshold blocks and median apertures must be odd
// to have a centre pixel.
int DocumentFilters::_odd(int n)
{
    return n % 2 != 0 ? n : n + 1;
}

DocumentFilters::BackgroundGeometry DocumentFilters::_backgroundGeometry(int width, int height)
{
    const int longest = std::max(width, height);
    BackgroundGeometry geometry{};
    // Caps the reduced copy at 1000 pixels on its longest side: 6000 × 4500 becomes 1000 × 750.
    // The other branch also reaches 1000 at 4000, so the size does not jump at the limit.
    if (longest > 4000) {
        // In 64 bits: width × 1000 would overflow an int for a very wide image.
        geometry.width = std::max(1, static_cast<int>(static_cast<long long>(width) * 1000 / longest));
        geometry.height = std::max(1, static_cast<int>(static_cast<long long>(height) * 1000 / longest));
    } else {
        geometry.width = std::max(1, width / 4);
        geometry.height = std::max(1, height / 4);
    }
    // A twelfth of the shorter reduced side, never under 9: 750 gives 62, made odd as 63.
    geometry.kernel = _odd(std::max(9, std::min(geometry.width, geometry.height) / 12));
    return geometry;
}

cv::Mat DocumentFilters::background(const cv::Mat &image)
{
    if (image.empty())
        return cv::Mat();
    return _background(image, _backgroundGeometry(image.cols, image.rows));
}

cv::Mat DocumentFilters::_background(const cv::Mat &image, const BackgroundGeometry &geometry)
{
    // The closing and the blur run on a reduced copy, so large kernels stay cheap.
    cv::Mat reduced;
    cv::resize(image, reduced, cv::Size(geometry.width, geometry.height), 0, 0, cv::INTER_AREA);

    cv::Mat closed;
    {
        const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(geometry.kernel, geometry.kernel));
        // Closing dilates and then erodes, which wipes out dark details narrower than the kernel.
        // Ink strokes vanish and the brightness of the paper around them remains.
        cv::morphologyEx(reduced, closed, cv::MORPH_CLOSE, element, cv::Point(-1, -1), 1);
    }
    reduced.release();

    cv::Mat blurred;
    cv::GaussianBlur(closed, blurred, cv::Size(geometry.kernel, geometry.kernel), 0);
    closed.release();

    cv::Mat result;
    // Back to the exact input size, as _flatten divides the two matrices pixel by pixel.
    cv::resize(blurred, result, image.size(), 0, 0, cv::INTER_LINEAR);
    return result;
}

cv::Mat DocumentFilters::_flatten(cv::Mat image, const BackgroundGeometry &geometry)
{
    // Divided in place into the estimate: one full-size buffer fewer to allocate. Saturates,
    // and gives 0 where the background is 0.
    cv::Mat result = _background(image, geometry);
    // Paper equal to its background becomes 255, while a pixel of 120 on a background of 200
    // becomes 153, so shading disappears and ink keeps its relative darkness.
    cv::divide(image, result, result, 255.0);
    image.release();
    return result;
}

cv::Mat DocumentFilters::_noShadow(cv::Mat image, const Sizes &sizes)
{
    return _flatten(std::move(image), sizes.background);
}

cv::Mat DocumentFilters::_enhance(cv::Mat image, const Sizes &sizes)
{
    // Two full-size buffers take turns through the steps (flatten, Lab, CLAHE on L, back to
    // BGR, unsharp mask) instead of a fresh matrix per step: the result is the same, but at
    // 12 MP allocating and first touching each new matrix cost more than the arithmetic.
    cv::Mat colour = _flatten(std::move(image), sizes.background);
    cv::Mat lab;
    cv::cvtColor(colour, lab, cv::COLOR_BGR2Lab);
    {
        cv::Mat lightness;
        // Contrast is raised on lightness alone; the two colour channels go back unchanged, which
        // avoids colour shifts.
        cv::extractChannel(lab, lightness, 0);
        cv::createCLAHE(2.0, cv::Size(8, 8))->apply(lightness, lightness); // in place: same result
        cv::insertChannel(lightness, lab, 0);
    }
    cv::cvtColor(lab, colour, cv::COLOR_Lab2BGR);

    // A second name for lab's buffer, whose contents are no longer needed once colour holds the
    // BGR result.
    cv::Mat &blurred = lab;
    // A zero kernel size makes OpenCV derive it from sigma, which must then be above zero.
    cv::GaussianBlur(colour, blurred, cv::Size(0, 0), sizes.sharpenSigma);
    // Pushes each pixel away from its surroundings: 100 where the blur is 120 becomes 90. Writing
    // over the blurred input works because each output pixel depends on the same position only.
    cv::addWeighted(colour, 1.5, blurred, -0.5, 0, blurred);
    return blurred;
}

// Built on the first call and shared afterwards; initialisation of a local static is thread-safe.
const std::array<std::uint8_t, 256> &DocumentFilters::_lightenTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double a = i / 255.0;
            const double gamma = std::pow(a, 0.75); // exactly 1 at a = 1
            const long curved = std::clamp(std::lround(gamma * 255.0), 0L, 255L);
            // The gain and offset follow the gamma curve and its rounding: 0 becomes 10, 128
            // becomes 152 and then 170, and 255 would reach 278 but is held at 255.
            const long lifted = std::clamp(std::lround(static_cast<double>(curved) * 1.05 + 10.0), 0L, 255L);
            values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(lifted);
        }
        return values;
    }();
    return table;
}

cv::Mat DocumentFilters::_lighten(const cv::Mat &image)
{
    const std::array<std::uint8_t, 256> &table = _lightenTable();
    cv::Mat lookup(1, 256, CV_8U);
    std::copy(table.begin(), table.end(), lookup.ptr<std::uint8_t>());
    cv::Mat result;
    // A single-channel table is applied to all channels alike.
    cv::LUT(image, lookup, result);
    return result;
}

int DocumentFilters::_blackWhiteBlockSize(int width, int height)
{
    // A fortieth of the shorter side, at least 15: 3000 gives 75, and 640 gives 16, made odd as
    // 17.
    return _odd(std::max(15, std::min(width, height) / 40));
}

cv::Mat DocumentFilters::_blackWhite(cv::Mat image, const Sizes &sizes)
{
    cv::Mat flat;
    {
        cv::Mat grey;
        cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
        image.release();
        flat = _flatten(std::move(grey), sizes.background);
    }

    cv::Mat binary;
    // A pixel turns white when it exceeds its weighted local mean minus 15. Even paper at 255
    // passes the limit of 240, and faint marks less than 15 below the mean disappear.
    cv::adaptiveThreshold(flat, binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, sizes.blockSize, 15);
    flat.release();

    cv::Mat cleaned;
    if (sizes.medianAperture > 1)
        cv::medianBlur(binary, cleaned, sizes.medianAperture);
    else
        cleaned = binary;
    binary.release();

    cv::Mat result;
    // Back to three channels, so callers get the same layout as from the colour filters.
    cv::cvtColor(cleaned, result, cv::COLOR_GRAY2BGR);
    return result;
}

cv::Mat DocumentFilters::_grayscale(cv::Mat image)
{
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    image.release();
    // Evens out contrast tile by tile without flattening first, so no page-dependent sizes are
    // needed here.
    cv::createCLAHE(1.5, cv::Size(8, 8))->apply(grey, grey); // in place: same result
    cv::Mat result;
    cv::cvtColor(grey, result, cv::COLOR_GRAY2BGR);
    return result;
}

} // namespace paginor
