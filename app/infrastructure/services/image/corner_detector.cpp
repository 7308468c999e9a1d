/*
 * Locates a page by reducing the photograph to a dilated edge map and trying two methods on it.
 * The contour method looks for a large, nearly four-sided outline; if it yields nothing, the Hough
 * method crosses the outermost straight lines. Both hand four pixel points to quadFromPoints,
 * which orders them, converts them to unit coordinates and applies the final checks. The class
 * keeps no state, so calls do not depend on each other.
 */
#include "infrastructure/services/image/corner_detector.h"

#include "domain/entities/crop_quad.h"
#include "infrastructure/services/image/image_size_limit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace paginor {

std::optional<CornerDetector::Corners> CornerDetector::detect(const cv::Mat &image)
{
    if (image.empty())
        return std::nullopt;

    // Edge map at a longest side of at most 1000 px, each intermediate released once used.
    cv::Mat edges;
    {
        cv::Mat grey;
        // The conversion expects BGR channels. The reduced copy is a temporary that goes away at
        // the end of this statement.
        cv::cvtColor(limitLongestSide(image, 1000), grey, cv::COLOR_BGR2GRAY);
        cv::Mat blurred;
        cv::GaussianBlur(grey, blurred, cv::Size(5, 5), 0);
        grey.release();
        cv::Mat outline;
        cv::Canny(blurred, outline, 50, 150, 3, false);
        blurred.release();
        // Dilation closes small gaps in the page outline.
        const cv::Mat element = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5));
        cv::dilate(outline, edges, element, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                   cv::morphologyDefaultBorderValue());
    }

    // The size of the reduced map, not of the photograph. Pixel points must be divided by these
    // same values; the resulting unit coordinates then hold for the full image too.
    const double width = edges.cols;
    const double height = edges.rows;
    if (auto corners = _fromContours(edges, width, height))
        return corners;
    return _fromHough(edges, width, height);
}

std::optional<CornerDetector::Corners> CornerDetector::_fromContours(const cv::Mat &edges, double width, double height)
{
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(edges, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);

    // Area paired with the contour's index, so sorting moves small pairs rather than point lists.
    // The stable sort keeps equal areas in the order they were found.
    std::vector<std::pair<double, std::size_t>> candidates;
    candidates.reserve(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i)
        candidates.emplace_back(cv::contourArea(contours[i], false), i);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });

    // A page must cover a fifth of the picture: 150,000 pixels on a 1000 × 750 map.
    const double minimumArea = 0.2 * width * height;
    const std::size_t examined = std::min<std::size_t>(8, candidates.size());
    for (std::size_t i = 0; i < examined; ++i) {
        const auto &[area, index] = candidates[i];
        if (area < minimumArea)
            return std::nullopt; // every later candidate is smaller
        // A large contour of the wrong shape does not end the search; the next largest gets its
        // turn.
        if (auto corners = _quadFromContour(contours[index], area, width, height))
            return corners;
    }
    return std::nullopt;
}

std::optional<CornerDetector::Corners> CornerDetector::_quadFromContour(const std::vector<cv::Point> &contour,
                                                                        double area, double width, double height)
{
    std::vector<cv::Point> polygon;
    // The tolerance grows with the outline: a contour 2800 pixels round may be simplified by up to
    // 56 pixels, enough to flatten wavy edges and rounded corners into four points.
    cv::approxPolyDP(contour, polygon, 0.02 * cv::arcLength(contour, true), true);
    if (polygon.size() != 4 || !cv::isContourConvex(polygon))
        return std::nullopt;

    // A polygon of area 0 gives a ratio that is not a number, which does not reject.
    const double fill = area / cv::contourArea(polygon, false);
    // The contour must fill nine tenths of its simplified shape. An area of 170,000 in a polygon
    // of 200,000 gives 0.85 and is refused.
    if (fill < 0.9)
        return std::nullopt;

    std::array<cv::Point2d, 4> points;
    for (std::size_t i = 0; i < 4; ++i)
        points[i] = cv::Point2d(polygon[i].x, polygon[i].y);
    return quadFromPoints(points, width, height);
}

std::optional<CornerDetector::Corners> CornerDetector::_fromHough(const cv::Mat &edges, double width, double height)
{
    // On a mostly set edge map lines would be found everywhere.
    if (cv::countNonZero(edges) > 0.5 * width * height)
        return std::nullopt;

    std::vector<cv::Vec4i> segments;
    // A segment must span 0.3 of the shorter side, 225 pixels on a 1000 × 750 map, with gaps of up
    // to 20 pixels bridged.
    cv::HoughLinesP(edges, segments, 1, CV_PI / 180, 80, 0.3 * std::min(width, height), 20);

    std::vector<cv::Vec4d> horizontal;
    std::vector<cv::Vec4d> vertical;
    for (const cv::Vec4i &segment : segments) {
        const cv::Vec4d line(segment[0], segment[1], segment[2], segment[3]);
        // The absolute angle runs from 0 to 180, so a segment's drawing direction does not matter:
        // 10 and 170 both count as horizontal. Slanted lines from 30 to 60 and from 120 to 150
        // degrees go into neither group.
        const double angle = std::abs(std::atan2(line[3] - line[1], line[2] - line[0])) * 180.0 / std::numbers::pi;
        if (angle < 30 || angle > 150)
            horizontal.push_back(line);
        else if (angle > 60 && angle < 120)
            vertical.push_back(line);
    }
    segments.clear();
    if (horizontal.size() < 2 || vertical.size() < 2)
        return std::nullopt;

    // Sorting by midpoint puts the outermost lines at the ends of each list. These are taken as
    // the page's sides and the lines between them, such as ruled text, are ignored.
    std::stable_sort(horizontal.begin(), horizontal.end(),
                     [](const cv::Vec4d &a, const cv::Vec4d &b) { return (a[1] + a[3]) / 2 < (b[1] + b[3]) / 2; });
    std::stable_sort(vertical.begin(), vertical.end(),
                     [](const cv::Vec4d &a, const cv::Vec4d &b) { return (a[0] + a[2]) / 2 < (b[0] + b[2]) / 2; });
    const cv::Vec4d &top = horizontal.front();
    const cv::Vec4d &bottom = horizontal.back();
    const cv::Vec4d &left = vertical.front();
    const cv::Vec4d &right = vertical.back();

    const auto topLeft = intersect(top, left);
    const auto topRight = intersect(top, right);
    const auto bottomRight = intersect(bottom, right);
    const auto bottomLeft = intersect(bottom, left);
    // The two angle windows are 30 degrees apart, so every pair crosses; kept as a guard.
    if (!topLeft || !topRight || !bottomRight || !bottomLeft)
        return std::nullopt;
    return quadFromPoints({*topLeft, *topRight, *bottomRight, *bottomLeft}, width, height);
}

std::optional<cv::Point2d> CornerDetector::intersect(const cv::Vec4d &lineA, const cv::Vec4d &lineB)
{
    const double x1 = lineA[0], y1 = lineA[1], x2 = lineA[2], y2 = lineA[3];
    const double x3 = lineB[0], y3 = lineB[1], x4 = lineB[2], y4 = lineB[3];
    // The cross product of the two directions, zero for parallel lines. For (0,0)-(10,0) and
    // (4,-5)-(4,5), d is 100, p is 0 and q is 40, which gives the crossing (4, 0).
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (std::abs(d) < 1e-9)
        return std::nullopt;
    const double p = x1 * y2 - y1 * x2;
    const double q = x3 * y4 - y3 * x4;
    return cv::Point2d(((x3 - x4) * p - (x1 - x2) * q) / d, (p * (y3 - y4) - (y1 - y2) * q) / d);
}

std::optional<CornerDetector::Corners> CornerDetector::quadFromPoints(const std::array<cv::Point2d, 4> &points,
                                                                      double width, double height)
{
    CropQuad::Points unit;
    // Width and height must be above zero; detect ensures this by returning early for an empty
    // image.
    for (std::size_t i = 0; i < 4; ++i)
        unit[i] = QPointF(points[i].x / width, points[i].y / height);

    // Line crossings can fall outside the picture. Convexity and size are therefore judged on the
    // clamped quad, the one that is returned.
    const CropQuad quad = CropQuad::fromUnordered(unit).clamped();
    if (!quad.isConvex())
        return std::nullopt;
    const QSizeF output = quad.outputSize(QSizeF(width, height));
    // The area is tested here as well because Hough quads have had no area test before this point.
    if (output.width() * output.height() < 0.2 * width * height)
        return std::nullopt;
    Corners corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = cv::Point2d(quad.points()[i].x(), quad.points()[i].y());
    // Corners matching the whole picture would mean no crop at all, so they count as nothing
    // found.
    if (_isImageFrame(corners))
        return std::nullopt;
    return corners;
}

// Compares corner by corner in the order top-left, top-right, bottom-right, bottom-left, so the
// quad must already be ordered. All four must lie within 0.02 of the frame: a single corner at
// (0.03, 0) is enough to make it a real page.
bool CornerDetector::_isImageFrame(const Corners &quad)
{
    static const std::array<cv::Point2d, 4> frame{cv::Point2d(0, 0), cv::Point2d(1, 0), cv::Point2d(1, 1),
                                                  cv::Point2d(0, 1)};
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(quad[i].x - frame[i].x) > 0.02 || std::abs(quad[i].y - frame[i].y) > 0.02)
            return false;
    }
    return true;
}

} // namespace paginor
