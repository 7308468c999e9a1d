/*
 * Checks that limitLongestSide shrinks an image to a given longest side with its shape and type
 * kept, and returns one that already fits as it is.
 */
#include "infrastructure/services/image/image_size_limit.h"

#include <gtest/gtest.h>

#include <vector>

namespace paginor {
namespace {

TEST(ImageSizeLimit, BringsTheLongestSideDownRoundingHalfAwayFromZero)
{
    struct Case
    {
        cv::Size size;
        int maxSide;
        cv::Size expected;
    };
    const std::vector<Case> cases{
        {{4000, 3000}, 1000, {1000, 750}},
        {{3000, 4000}, 1000, {750, 1000}},
        {{2000, 5}, 1000, {1000, 3}}, // 2.5 gives 3, not the even 2
        {{5000, 1}, 1000, {1000, 1}}, // 0.2 still gives a row
    };
    for (const Case &c : cases) {
        const cv::Mat image(c.size, CV_8UC3, cv::Scalar::all(128));
        const cv::Mat limited = limitLongestSide(image, c.maxSide);
        EXPECT_EQ(limited.size(), c.expected) << c.size;
        EXPECT_EQ(limited.type(), CV_8UC3);
    }
}

TEST(ImageSizeLimit, KeepsAnImageNoLargerWithoutCopying)
{
    for (int maxSide : {800, 1000}) {
        const cv::Mat image(600, 800, CV_8UC3, cv::Scalar::all(128));
        // Equal data pointers prove that the pixels are shared. The limit of 800 equals the width,
        // so the bound itself counts as fitting.
        EXPECT_EQ(limitLongestSide(image, maxSide).data, image.data) << maxSide;
    }
}

} // namespace
} // namespace paginor
