#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <optional>
#include <vector>

namespace paginor {

// Finds the four corners of a sheet of paper in a photograph: first as a large four-sided
// contour, else from straight lines. Runs inside the corner-detection worker.
class CornerDetector
{
public:
    // Unit coordinates of the given image (x right, y down, 0..1), in the order top-left,
    // top-right, bottom-right, bottom-left.
    using Corners = std::array<cv::Point2d, 4>;

    // None when no plausible page is found (an empty image included). The image is untouched.
    static std::optional<Corners> detect(const cv::Mat &image);

    // Four points in pixels of a width × height image, in any order, to accepted corners.
    static std::optional<Corners> quadFromPoints(const std::array<cv::Point2d, 4> &points, double width, double height);

    // Crossing of the infinite lines through two segments (x1, y1, x2, y2); none when they are
    // nearly parallel.
    static std::optional<cv::Point2d> intersect(const cv::Vec4d &lineA, const cv::Vec4d &lineB);

private:
    static std::optional<Corners> _fromContours(const cv::Mat &edges, double width, double height);
    static std::optional<Corners> _quadFromContour(const std::vector<cv::Point> &contour, double area, double width,
                                                   double height);
    static std::optional<Corners> _fromHough(const cv::Mat &edges, double width, double height);
    static bool _isImageFrame(const Corners &quad);
};

} // namespace paginor
