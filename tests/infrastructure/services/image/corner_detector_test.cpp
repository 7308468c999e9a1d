/*
 * Checks page corner detection on drawn photos whose true corners are known. The helpers paint a
 * light sheet on a dark table, with text lines or with its corners covered, and
 * expectCornersNear() compares the answer with the truth in unit coordinates, where x is divided
 * by the width and y by the height. Further tests call quadFromPoints() and intersect() directly
 * to pin corner ordering, the acceptance limits and line crossings. Corners are listed from the
 * top left, then top right, bottom right and bottom left.
 */
#include "infrastructure/services/image/corner_detector.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace paginor {
namespace {

using Corners = CornerDetector::Corners;
using Points = std::array<cv::Point2d, 4>;

// Shared by the background and the clips that cover corners, so that a clip blends into the table
// and leaves no edge of its own colour.
const cv::Scalar table(60, 70, 80);

// A light sheet on a darker table, its corners given in pixels.
cv::Mat sheet(cv::Size size, const Points &corners)
{
    cv::Mat photo(size, CV_8UC3, table);
    std::vector<cv::Point> outline;
    for (const cv::Point2d &corner : corners)
        outline.emplace_back(cvRound(corner.x), cvRound(corner.y));
    cv::fillConvexPoly(photo, outline, cv::Scalar(215, 220, 225), cv::LINE_AA);
    return photo;
}

// The same with lines of text, its corners given in pixels.
cv::Mat sheetOnTable(cv::Size size, const Points &corners)
{
    cv::Mat photo = sheet(size, corners);
    const cv::Point2d centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4;
    for (int row = -5; row <= 5; ++row) {
        const cv::Point2d from = centre + cv::Point2d(-120, row * 25);
        cv::line(photo, from, from + cv::Point2d(240, 4), cv::Scalar(40, 40, 40), 2);
    }
    return photo;
}

// A sheet whose corners are hidden under dark clips: its outline has eight sides, so only its
// four straight edges give the corners.
cv::Mat sheetWithHiddenCorners(cv::Size size, const Points &corners)
{
    cv::Mat photo = sheet(size, corners);
    // Each clip is a triangle reaching a fifth of the way along both edges that meet at the
    // corner, which leaves the middle 60 % of each edge visible. Adding 3 modulo 4 steps back one
    // corner without a negative index.
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d &corner = corners[i];
        const cv::Point2d &next = corners[(i + 1) % 4];
        const cv::Point2d &previous = corners[(i + 3) % 4];
        const std::vector<cv::Point> clip{cv::Point(corner), cv::Point(corner + 0.2 * (next - corner)),
                                          cv::Point(corner + 0.2 * (previous - corner))};
        cv::fillConvexPoly(photo, clip, table);
    }
    return photo;
}

void expectCornersNear(const std::optional<Corners> &found, const Points &truth, cv::Size size)
{
    ASSERT_TRUE(found.has_value());
    for (std::size_t i = 0; i < 4; ++i) {
        const cv::Point2d expected(std::clamp(truth[i].x / size.width, 0.0, 1.0),
                                   std::clamp(truth[i].y / size.height, 0.0, 1.0));
        EXPECT_NEAR((*found)[i].x, expected.x, 0.01) << "corner " << i;
        EXPECT_NEAR((*found)[i].y, expected.y, 0.01) << "corner " << i;
    }
}

TEST(CornerDetector, FindsASheetOnATableInCornerOrder)
{
    const cv::Size size(800, 600);
    const Points truth{cv::Point2d(130, 70), cv::Point2d(690, 110), cv::Point2d(720, 545), cv::Point2d(85, 500)};
    const cv::Mat photo = sheetOnTable(size, truth);
    // A deep copy is needed here, because assigning a cv::Mat shares its pixels and a change made
    // by the detector would then show in both.
    const cv::Mat before = photo.clone();
    expectCornersNear(CornerDetector::detect(photo), truth, size);
    EXPECT_EQ(cv::norm(photo, before, cv::NORM_INF), 0);
}

TEST(CornerDetector, ReducesLargePhotosAndAnswersInTheirUnitCoordinates)
{
    const cv::Size size(2400, 1800);
    const Points truth{cv::Point2d(400, 200), cv::Point2d(2050, 330), cv::Point2d(2150, 1640), cv::Point2d(260, 1500)};
    expectCornersNear(CornerDetector::detect(sheetOnTable(size, truth)), truth, size);
}

TEST(CornerDetector, FallsBackOnLinesWhenTheOutlineIsNoQuadrilateral)
{
    const cv::Size size(800, 600);
    const Points inside{cv::Point2d(120, 80), cv::Point2d(680, 100), cv::Point2d(700, 520), cv::Point2d(100, 540)};
    expectCornersNear(CornerDetector::detect(sheetWithHiddenCorners(size, inside)), inside, size);

    // A corner that the lines put outside the picture is clamped onto its border.
    const Points beyond{cv::Point2d(-40, 90), cv::Point2d(700, 60), cv::Point2d(730, 560), cv::Point2d(90, 530)};
    expectCornersNear(CornerDetector::detect(sheetWithHiddenCorners(size, beyond)), beyond, size);
}

TEST(CornerDetector, AnswersNoneWithoutAPlausiblePage)
{
    const cv::Size size(800, 600);
    struct Case
    {
        const char *what;
        cv::Mat photo;
    };
    // The last two cases show a clear sheet that must still be refused. One lies within 6 px of
    // each border, so there is nothing to crop. The other covers 230 × 160 = 36,800 of 480,000
    // pixels, about 8 %.
    const std::vector<Case> cases{
        {"empty image", cv::Mat()},
        {"blank uniform image", cv::Mat(size, CV_8UC3, cv::Scalar::all(180))},
        {"scan filling the picture",
         sheetOnTable(size, {cv::Point2d(6, 5), cv::Point2d(794, 5), cv::Point2d(794, 595), cv::Point2d(6, 595)})},
        {"sheet under a fifth of the picture",
         sheetOnTable(size,
                      {cv::Point2d(300, 220), cv::Point2d(530, 220), cv::Point2d(530, 380), cv::Point2d(300, 380)})},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(CornerDetector::detect(c.photo).has_value()) << c.what;
}

TEST(CornerDetector, QuadFromPointsOrdersAnyPermutation)
{
    const Points corners{cv::Point2d(100, 50), cv::Point2d(700, 80), cv::Point2d(760, 560), cv::Point2d(60, 520)};
    // Has to start in ascending order, since next_permutation() returns false after the last
    // ordering; from here the loop visits all 24.
    std::array<std::size_t, 4> order{0, 1, 2, 3};
    do {
        const Points shuffled{corners[order[0]], corners[order[1]], corners[order[2]], corners[order[3]]};
        const auto quad = CornerDetector::quadFromPoints(shuffled, 800, 600);
        ASSERT_TRUE(quad.has_value());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ((*quad)[i].x, corners[i].x / 800);
            EXPECT_DOUBLE_EQ((*quad)[i].y, corners[i].y / 600);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CornerDetector, QuadFromPointsAcceptance)
{
    struct Case
    {
        const char *what;
        Points points;
        bool accepted;
    };
    // In an 800 × 600 picture the 2 % margin is 16 px across and 12 px down. Corners 15 and 11 px
    // from the borders count as the frame, and moving a single one to (17, 13) is enough for
    // acceptance. A fifth of the area is 96,000 px: 300 × 290 = 87,000 is refused and 300 × 321 =
    // 96,300 accepted. The three corners on a line enclose 120,000 px, so that case is refused for
    // its shape, not its size.
    const std::vector<Case> cases{
        {"corner beyond the border is clamped",
         {cv::Point2d(-50, -20), cv::Point2d(700, 40), cv::Point2d(720, 560), cv::Point2d(60, 540)},
         true},
        {"image frame", {cv::Point2d(0, 0), cv::Point2d(800, 0), cv::Point2d(800, 600), cv::Point2d(0, 600)}, false},
        {"within 2 % of the frame",
         {cv::Point2d(15, 11), cv::Point2d(785, 11), cv::Point2d(785, 589), cv::Point2d(15, 589)},
         false},
        {"one corner just beyond 2 % of the frame",
         {cv::Point2d(17, 13), cv::Point2d(785, 11), cv::Point2d(785, 589), cv::Point2d(15, 589)},
         true},
        {"under a fifth of the picture",
         {cv::Point2d(100, 100), cv::Point2d(400, 100), cv::Point2d(400, 390), cv::Point2d(100, 390)},
         false},
        {"just over a fifth of the picture",
         {cv::Point2d(100, 100), cv::Point2d(400, 100), cv::Point2d(400, 421), cv::Point2d(100, 421)},
         true},
        {"three corners on a line",
         {cv::Point2d(100, 100), cv::Point2d(400, 100), cv::Point2d(700, 100), cv::Point2d(400, 500)},
         false},
    };
    for (const Case &c : cases) {
        const auto quad = CornerDetector::quadFromPoints(c.points, 800, 600);
        EXPECT_EQ(quad.has_value(), c.accepted) << c.what;
        if (quad) {
            for (const cv::Point2d &corner : *quad) {
                EXPECT_GE(corner.x, 0.0);
                EXPECT_LE(corner.x, 1.0);
                EXPECT_GE(corner.y, 0.0);
                EXPECT_LE(corner.y, 1.0);
            }
        }
    }
}

TEST(CornerDetector, IntersectsInfiniteLines)
{
    // Lines are given as x1, y1, x2, y2. The upright one starts at y = 20, below the level one at
    // y = 10, so the segments do not touch and the crossing lies on the extension of one of them.
    const auto crossing = CornerDetector::intersect({0, 10, 100, 10}, {50, 20, 50, 200});
    ASSERT_TRUE(crossing.has_value());
    EXPECT_DOUBLE_EQ(crossing->x, 50);
    EXPECT_DOUBLE_EQ(crossing->y, 10);

    // Crossing beyond both segments.
    const auto beyond = CornerDetector::intersect({0, 0, 10, 10}, {100, 0, 90, 10});
    ASSERT_TRUE(beyond.has_value());
    EXPECT_DOUBLE_EQ(beyond->x, 50);
    EXPECT_DOUBLE_EQ(beyond->y, 50);

    // Parallel lines have no single crossing. The second pair lies on the same diagonal and is
    // answered in the same way.
    EXPECT_FALSE(CornerDetector::intersect({0, 0, 100, 0}, {0, 5, 100, 5}).has_value());
    EXPECT_FALSE(CornerDetector::intersect({0, 0, 1, 1}, {5, 5, 6, 6}).has_value());
}

} // namespace
} // namespace paginor
