/*
 * Checks the document filters on drawn pages whose light and ink values are known. shadowedPage()
 * makes a small unevenly lit page, and paperMask() and inkMask() pick the pixels of it to judge;
 * printedPage() makes a camera-sized one for comparing previews with full pages.
 * DocumentFiltersProbe reaches the size calculations, which are checked as plain numbers. The last
 * test rebuilds three filters step by step with separate matrices and demands identical pixels, so
 * a change to a constant or step in those filters has to be made there as well.
 */
#include "infrastructure/services/image/document_filters.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <array>
#include <tuple>
#include <vector>

namespace paginor {

// Turns the results of the size helpers into tuples, so that one comparison checks all their
// values. The order of the tuple's members is what the expected values below rely on.
struct DocumentFiltersProbe
{
    static std::tuple<int, int, int> backgroundGeometry(int width, int height)
    {
        const auto geometry = DocumentFilters::_backgroundGeometry(width, height);
        return {geometry.width, geometry.height, geometry.kernel};
    }
    static int blackWhiteBlockSize(int width, int height)
    {
        return DocumentFilters::_blackWhiteBlockSize(width, height);
    }
    // Background width, height and kernel, block size, median aperture, sharpening sigma.
    static std::tuple<int, int, int, int, int, double> sizesFor(cv::Size image, cv::Size page)
    {
        const auto sizes = DocumentFilters::_sizesFor(image, page);
        return {sizes.background.width, sizes.background.height, sizes.background.kernel,
                sizes.blockSize,        sizes.medianAperture,    sizes.sharpenSigma};
    }
};

namespace {

using Filter = DocumentFilters::Filter;

// Kept by hand: a filter missing from this list is skipped by the shape and empty-image tests
// without any failure.
constexpr std::array allFilters{Filter::original, Filter::enhance,    Filter::lighten,
                                Filter::noShadow, Filter::blackWhite, Filter::grayscale};

// A 400 × 300 page lit from the left: the paper falls from 230 to 120 across the width, with
// dark lines of text whose ink is 30 % of the light it sits in.
cv::Mat shadowedPage()
{
    // The light runs from 230 at x = 0 to 120 at x = 399. Ink at 30 % of it goes from about 67
    // near the left to 38 near the right, so ink and paper keep the same ratio everywhere while
    // their absolute values shift.
    cv::Mat page(300, 400, CV_8UC3);
    for (int x = 0; x < page.cols; ++x) {
        const double light = 230.0 - 110.0 * x / (page.cols - 1);
        page.col(x).setTo(cv::Scalar::all(light));
    }
    for (int y = 40; y < 260; y += 20) {
        for (int x = 30; x < 370; ++x) {
            const double light = 230.0 - 110.0 * x / (page.cols - 1);
            page.rowRange(y, y + 2).col(x).setTo(cv::Scalar::all(light * 0.3));
        }
    }
    return page;
}

cv::Mat paperMask(const cv::Mat &page)
{
    // Paper away from the text lines and the border.
    cv::Mat mask(page.size(), CV_8U, cv::Scalar(0));
    // Takes four rows about midway between two text lines, which are two rows thick and 20 apart.
    // The loop must keep the same start, end and step as the one in shadowedPage().
    for (int y = 40; y < 260; y += 20)
        mask.rowRange(y + 8, y + 12).colRange(30, 370).setTo(255);
    return mask;
}

cv::Mat inkMask(const cv::Mat &page)
{
    cv::Mat mask(page.size(), CV_8U, cv::Scalar(0));
    // Covers both rows of each text line but stays ten columns inside its ends, where a filter
    // that looks at neighbouring pixels would mix in blank paper.
    for (int y = 40; y < 260; y += 20)
        mask.rowRange(y, y + 2).colRange(40, 360).setTo(255);
    return mask;
}

// The first channel, after checking that all three are the same.
cv::Mat equalChannels(const cv::Mat &image)
{
    std::vector<cv::Mat> channels;
    cv::split(image, channels);
    EXPECT_EQ(cv::norm(channels[0], channels[1], cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(channels[0], channels[2], cv::NORM_INF), 0);
    return channels[0];
}

TEST(DocumentFilters, EveryFilterAnswersANewImageOfTheSameShapeAndKeepsItsInput)
{
    const cv::Mat page = shadowedPage();
    const cv::Mat before = page.clone();
    for (Filter filter : allFilters) {
        SCOPED_TRACE(static_cast<int>(filter));
        const cv::Mat result = DocumentFilters::apply(page, filter);
        EXPECT_EQ(result.size(), page.size());
        EXPECT_EQ(result.type(), CV_8UC3);
        // Holds for the unfiltered case too: the caller must get its own pixels and not a second
        // handle on the input.
        EXPECT_NE(result.data, page.data);
        EXPECT_EQ(cv::norm(page, before, cv::NORM_INF), 0);
    }
    EXPECT_EQ(cv::norm(DocumentFilters::apply(page, Filter::original), page, cv::NORM_INF), 0);
}

TEST(DocumentFilters, EmptyImageGivesEmptyImage)
{
    for (Filter filter : allFilters)
        EXPECT_TRUE(DocumentFilters::apply(cv::Mat(), filter).empty());
    EXPECT_TRUE(DocumentFilters::background(cv::Mat()).empty());
}

TEST(DocumentFilters, BackgroundWorkingSizeAndKernel)
{
    using Geometry = std::tuple<int, int, int>;
    // The background is worked out at a quarter of the size with the longer side held to 1000, and
    // fractions are cut off: 3000 × 1000 / 4001 = 749.8 gives 749. The kernel is a twelfth of the
    // shorter side but at least 9, which is why 10 × 5 still gets 9. A 3 × 3 image would shrink to
    // nothing, so each side is kept at 1 or more.
    const std::vector<std::pair<cv::Size, Geometry>> cases{
        {{4000, 3000}, {1000, 750, 63}}, // 750 ~/ 12 = 62, made odd
        {{4001, 3000}, {1000, 749, 63}}, {{3000, 4001}, {749, 1000, 63}}, {{40, 20}, {10, 5, 9}}, {{3, 3}, {1, 1, 9}},
    };
    for (const auto &[size, expected] : cases)
        EXPECT_EQ(DocumentFiltersProbe::backgroundGeometry(size.width, size.height), expected)
            << size.width << " x " << size.height;
}

TEST(DocumentFilters, BlackWhiteBlockSize)
{
    // The block is a fortieth of the shorter side, made odd, and no smaller than 15: a 300 px side
    // gives only 7 and is raised to 15, while 1240 / 40 = 31 is already odd and stays.
    EXPECT_EQ(DocumentFiltersProbe::blackWhiteBlockSize(1000, 800), 21); // 800 ~/ 40 = 20, made odd
    EXPECT_EQ(DocumentFiltersProbe::blackWhiteBlockSize(400, 300), 15);
    EXPECT_EQ(DocumentFiltersProbe::blackWhiteBlockSize(1600, 1240), 31);
}

// A preview works with the page's own sizes scaled to it; the page itself, and an image
// given no page, with its own.
TEST(DocumentFilters, PreviewSizesAreThePagesScaled)
{
    using Sizes = std::tuple<int, int, int, int, int, double>;
    EXPECT_EQ(DocumentFiltersProbe::sizesFor({1000, 800}, {}), (Sizes{250, 200, 17, 21, 3, 1.2}));
    EXPECT_EQ(DocumentFiltersProbe::sizesFor({1000, 800}, {1000, 800}), (Sizes{250, 200, 17, 21, 3, 1.2}));
    // A 4000 × 3000 page (background 1000 × 750, kernel 63, block 75) seen at 400 × 300.
    const auto [width, height, kernel, block, median, sigma] = DocumentFiltersProbe::sizesFor({400, 300}, {4000, 3000});
    // The preview is a tenth of the page, so each size is a tenth of the page's. The minimums of 9
    // for the kernel and 15 for the block belong to the page's own sizes and are not applied again
    // after scaling.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 75);
    EXPECT_EQ(kernel, 7); // 6.3, made odd
    EXPECT_EQ(block, 9); // 7.5 rounds to 8, made odd
    EXPECT_EQ(median, 1); // finer than the preview: none
    EXPECT_DOUBLE_EQ(sigma, 0.12);
    // Never below the smallest sizes the operations take.
    const auto tiny = DocumentFiltersProbe::sizesFor({20, 15}, {4000, 3000});
    // The scale is 1/200. Scaled sizes are rounded and not cut off, so 750 / 200 = 3.75 gives 4.
    // The kernel and block would fall to about 0.3 and 0.4 and are raised to 1 and 3.
    EXPECT_EQ(std::get<0>(tiny), 5);
    EXPECT_EQ(std::get<1>(tiny), 4);
    EXPECT_EQ(std::get<2>(tiny), 1);
    EXPECT_EQ(std::get<3>(tiny), 3);
    EXPECT_EQ(std::get<4>(tiny), 1);
}

// Printed text on a page lit from one side, at a camera's size.
cv::Mat printedPage()
{
    cv::Mat page(2800, 2000, CV_8UC3);
    for (int x = 0; x < page.cols; ++x)
        page.col(x).setTo(cv::Scalar::all(235.0 - 90.0 * x / (page.cols - 1)));
    for (int line = 0; line < 30; ++line) {
        cv::putText(page, "Balancete de marco: receitas e despesas da tesouraria", cv::Point(120, 220 + line * 80),
                    cv::FONT_HERSHEY_SIMPLEX, 1.6, cv::Scalar::all(40), 3, cv::LINE_AA);
    }
    return page;
}

cv::Mat reducedTo(const cv::Mat &image, int longest)
{
    // Scales by the longer side and rounds the other: 2000 × 2800 becomes 286 × 400 for 400, and
    // 143 × 200 for 200. INTER_AREA averages the pixels it merges, so thin strokes turn grey
    // instead of dropping out.
    const double scale = static_cast<double>(longest) / std::max(image.cols, image.rows);
    cv::Mat reduced;
    cv::resize(
        image, reduced,
        cv::Size(static_cast<int>(std::lround(image.cols * scale)), static_cast<int>(std::lround(image.rows * scale))),
        0, 0, cv::INTER_AREA);
    return reduced;
}

// The black-and-white preview of a page looks like the page it gives, reduced: much closer
// than the filter worked out for the small picture alone (about 45 % nearer here).
TEST(DocumentFilters, BlackWhitePreviewLooksLikeThePageReduced)
{
    const cv::Mat page = printedPage();
    // The full page goes straight to 200 px while the previews pass through 400 px, and both
    // routes end at 143 × 200. At that size the comparison is about how dark each area looks, not
    // where single black pixels fall.
    const cv::Mat expected = reducedTo(DocumentFilters::apply(page, Filter::blackWhite), 200);
    const cv::Mat small = reducedTo(page, 400);
    const cv::Mat preview = reducedTo(DocumentFilters::apply(small, Filter::blackWhite, page.size()), 200);
    const cv::Mat ownSizes = reducedTo(DocumentFilters::apply(small, Filter::blackWhite), 200);
    ASSERT_EQ(preview.size(), expected.size());
    // The L1 norm adds up all three channels but is divided by the number of pixels, so the figure
    // is three times the mean difference per sample. Both sides carry that factor, and their ratio
    // is unaffected.
    const double previewDifference = cv::norm(preview, expected, cv::NORM_L1) / expected.total();
    const double ownDifference = cv::norm(ownSizes, expected, cv::NORM_L1) / expected.total();
    EXPECT_LT(previewDifference, ownDifference * 0.65) << previewDifference << " against " << ownDifference;
}

TEST(DocumentFilters, BackgroundOfATinyImageIsItsMean)
{
    cv::Mat tiny(3, 3, CV_8UC3);
    // At 3 × 3 the background is worked out on a single pixel, so the answer is the mean. The
    // halved channel loses fractions and sums to 449; 449 / 9 = 49.9 must round to 50, not be cut
    // to 49.
    const std::array<int, 9> values{90, 110, 95, 105, 100, 100, 80, 120, 100}; // mean 100
    for (int i = 0; i < 9; ++i)
        tiny.at<cv::Vec3b>(i / 3, i % 3) = cv::Vec3b(values[i], values[i] / 2, 200);
    const cv::Mat background = DocumentFilters::background(tiny);
    ASSERT_EQ(background.size(), tiny.size());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(background.at<cv::Vec3b>(i / 3, i % 3), cv::Vec3b(100, 50, 200));
}

TEST(DocumentFilters, BackgroundKeepsThePaperAndDropsTheText)
{
    const cv::Mat page = shadowedPage();
    const cv::Mat background = DocumentFilters::background(page);
    ASSERT_EQ(background.size(), page.size());
    ASSERT_EQ(background.type(), page.type());
    // Under a line of text the estimate follows the paper's light, not the ink.
    for (int x : {60, 200, 340}) {
        const double light = 230.0 - 110.0 * x / (page.cols - 1);
        EXPECT_NEAR(background.at<cv::Vec3b>(100, x)[0], light, 6) << x;
    }
}

TEST(DocumentFilters, NoShadowKeepsWhiteAndBlackPages)
{
    // Black is the edge case: its background is 0 as well, and OpenCV's integer division answers 0
    // for a zero divisor, so the page stays black.
    for (int value : {255, 0}) {
        const cv::Mat page(60, 80, CV_8UC3, cv::Scalar::all(value));
        EXPECT_EQ(cv::norm(DocumentFilters::apply(page, Filter::noShadow), page, cv::NORM_INF), 0) << value;
    }
}

TEST(DocumentFilters, FlatteningFiltersWhitenTheShadowAndKeepTheInk)
{
    const cv::Mat page = shadowedPage();
    const cv::Mat paper = paperMask(page);
    const cv::Mat ink = inkMask(page);
    for (Filter filter : {Filter::noShadow, Filter::enhance, Filter::blackWhite}) {
        SCOPED_TRACE(static_cast<int>(filter));
        const cv::Mat result = DocumentFilters::apply(page, filter);
        // The worst pixel decides: the darkest of the paper and the lightest of the ink. Paper
        // that starts near 128 on the right has to reach 235, while ink must stay in the lower
        // half of the range.
        double paperMin = 0, inkMax = 0;
        cv::Mat grey;
        cv::cvtColor(result, grey, cv::COLOR_BGR2GRAY);
        cv::minMaxLoc(grey, &paperMin, nullptr, nullptr, nullptr, paper);
        cv::minMaxLoc(grey, nullptr, &inkMax, nullptr, nullptr, ink);
        EXPECT_GE(paperMin, 235); // the shadowed right side too
        EXPECT_LE(inkMax, 128);
    }
}

TEST(DocumentFilters, BlackWhiteIsPureBlackOrWhiteInThreeEqualChannels)
{
    const cv::Mat result = DocumentFilters::apply(shadowedPage(), Filter::blackWhite);
    const cv::Mat grey = equalChannels(result);
    // A grey level in between would count as neither black nor white, and the sum would fall short
    // of the total. The last check rules out a page that turned entirely white.
    const int black = static_cast<int>(result.total()) - cv::countNonZero(grey);
    const int white = cv::countNonZero(grey == 255);
    EXPECT_EQ(black + white, static_cast<int>(result.total()));
    EXPECT_GT(black, 0);
}

TEST(DocumentFilters, GrayscaleDoesNotFlatten)
{
    // Row 150 lies between the text lines at 140 and 160, so both samples are paper. They start
    // about 99 levels apart, and at least 41 of those must remain.
    const cv::Mat result = DocumentFilters::apply(shadowedPage(), Filter::grayscale);
    const cv::Mat grey = equalChannels(result);
    // The shadow stays: the paper on the right remains darker than on the left.
    EXPECT_LT(result.at<cv::Vec3b>(150, 380)[0] + 40, result.at<cv::Vec3b>(150, 20)[0]);
}

TEST(DocumentFilters, LightenTable)
{
    // One pixel per sample value; the green channel runs the other way to catch channel mix-ups.
    cv::Mat ramp(1, 256, CV_8UC3);
    // Pixel i holds i in the outer channels and 255 - i in green, so its green result must equal
    // the blue result of pixel 255 - i.
    for (int i = 0; i < 256; ++i)
        ramp.at<cv::Vec3b>(0, i) = cv::Vec3b(i, 255 - i, i);
    const cv::Mat result = DocumentFilters::apply(ramp, Filter::lighten);
    auto t = [&](int i) { return static_cast<int>(result.at<cv::Vec3b>(0, i)[0]); };

    EXPECT_EQ(t(0), 10);
    EXPECT_EQ(t(1), 14);
    EXPECT_EQ(t(2), 17);
    EXPECT_EQ(t(64), 105);
    EXPECT_EQ(t(128), 170);
    EXPECT_EQ(t(192), 226);
    EXPECT_LT(t(225), 255);
    // Beyond the sampled points, the curve must not fall, must stay at 10 or above, and must reach
    // 255 from 226 on, though not yet at 225.
    for (int i = 0; i < 256; ++i) {
        const cv::Vec3b pixel = result.at<cv::Vec3b>(0, i);
        EXPECT_EQ(pixel[2], pixel[0]);
        EXPECT_EQ(pixel[1], t(255 - i));
        EXPECT_GE(t(i), 10);
        if (i > 0) {
            EXPECT_GE(t(i), t(i - 1));
        }
        if (i >= 226) {
            EXPECT_EQ(t(i), 255) << i;
        }
    }
}

// The filters reuse their buffers; their output must stay that of the plain one-matrix-per-step
// form, pixel for pixel, including sizes that CLAHE's 8 × 8 tiles do not divide.
TEST(DocumentFilters, BufferReuseKeepsThePlainStepResults)
{
    // Neither 101 nor 77 is a multiple of 8, and 3 × 3 has fewer pixels per side than there are
    // tiles, so both make CLAHE extend the image at its borders.
    for (const cv::Size size : {cv::Size(400, 300), cv::Size(101, 77), cv::Size(3, 3)}) {
        cv::Mat page(size, CV_8UC3);
        // The upper bound of randu() is exclusive, so 256 lets the value 255 occur. The blur then
        // gives neighbouring pixels related values, as in a photo.
        cv::randu(page, 0, 256);
        cv::GaussianBlur(page, page, cv::Size(0, 0), 2);

        cv::Mat flat;
        // Paper equal to its background becomes 255, and anything darker keeps its share of the
        // light: 60 on a background of 120 gives 127.5 before rounding.
        cv::divide(page, DocumentFilters::background(page), flat, 255.0);
        cv::Mat lab;
        cv::cvtColor(flat, lab, cv::COLOR_BGR2Lab);
        std::vector<cv::Mat> channels;
        cv::split(lab, channels);
        cv::Mat lightness;
        cv::createCLAHE(2.0, cv::Size(8, 8))->apply(channels[0], lightness);
        // Only the lightness is replaced. The two colour channels go back unchanged, so contrast
        // rises without equalising the colours.
        channels[0] = lightness;
        cv::Mat merged;
        cv::merge(channels, merged);
        cv::Mat colour;
        cv::cvtColor(merged, colour, cv::COLOR_Lab2BGR);
        cv::Mat blurred;
        cv::GaussianBlur(colour, blurred, cv::Size(0, 0), 1.2);
        cv::Mat enhanced;
        // Sharpens by moving each pixel away from its blurred surroundings: 100 over a blurred 80
        // becomes 150 - 40 = 110. Results outside 0 to 255 are clipped.
        cv::addWeighted(colour, 1.5, blurred, -0.5, 0, enhanced);

        cv::Mat grey;
        cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
        cv::Mat equalised;
        cv::createCLAHE(1.5, cv::Size(8, 8))->apply(grey, equalised);
        cv::Mat greyscale;
        cv::cvtColor(equalised, greyscale, cv::COLOR_GRAY2BGR);

        EXPECT_EQ(cv::norm(DocumentFilters::apply(page, Filter::noShadow), flat, cv::NORM_INF), 0) << size;
        EXPECT_EQ(cv::norm(DocumentFilters::apply(page, Filter::grayscale), greyscale, cv::NORM_INF), 0) << size;
        EXPECT_EQ(cv::norm(DocumentFilters::apply(page, Filter::enhance), enhanced, cv::NORM_INF), 0) << size;
    }
}

} // namespace
} // namespace paginor
