/*
 * Checks the pixel size an image is decoded at, from its box, the screen, the pixel density and a
 * further scale, including sides that are unbounded, zero, negative or not a number.
 */
#include "presentation/widgets/common/page_image_sizing.h"

#include <gtest/gtest.h>

#include <limits>

namespace paginor {
namespace {

TEST(PageImageSizing, DecodesAtTheBoxTimesDensityAndScale)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double w, h, screenW, screenH, dpr, scale;
        // QSize() is the invalid size of -1 by -1, not 0 by 0, and here means no limit on
        // decoding.
        QSize expected;
    };
    // Rounding up comes after the multiplication: 100.2 * 1.5 = 150.3 gives 151, and 50.1 * 1.5 =
    // 75.15 gives 76.
    const Case cases[] = {
        {200, 300, 1920, 1080, 2, 1, QSize(400, 600)},
        {200, 300, 1920, 1080, 2, 2, QSize(800, 1200)}, // page editor
        {100.2, 50.1, 1920, 1080, 1.5, 1, QSize(151, 76)}, // rounded up
        {inf, 300, 1920, 1080, 1, 1, QSize(1920, 300)}, // unbounded: the screen's side
        {0, 300, 1920, 1080, 1, 1, QSize()}, // full size
        {200, -1, 1920, 1080, 1, 1, QSize()},
        {nan, 300, 1920, 1080, 1, 1, QSize()},
        {inf, inf, 0, 0, 1, 1, QSize()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PageImageSizing::decodeSize(c.w, c.h, c.screenW, c.screenH, c.dpr, c.scale), c.expected)
            << c.w << "x" << c.h;
}

} // namespace
} // namespace paginor
