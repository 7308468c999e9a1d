#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace paginor::bench {

// What a camera adds to a scene (BGR): light falling off from left to right by `falloff`,
// and sensor noise drawn from `seed`.
inline cv::Mat underCameraLight(const cv::Mat &scene, double falloff, unsigned seed)
{
    cv::Mat light(scene.size(), CV_32FC3);
    for (int x = 0; x < scene.cols; ++x)
        light.col(x).setTo(cv::Scalar::all(1.0 - falloff * x / scene.cols));
    cv::Mat lit;
    cv::multiply(scene, light, lit, 1.0, CV_8UC3);
    cv::Mat noise(scene.size(), CV_8UC3);
    cv::theRNG().state = seed;
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(4));
    cv::add(lit, noise, lit);
    return lit;
}

// A camera-like photo of a document: a sheet in perspective on a darker table, lines of
// text, light falling off across the picture and sensor noise. `variant` moves the sheet.
inline cv::Mat syntheticPhoto(cv::Size size = cv::Size(4000, 3000), int variant = 0)
{
    const double sx = size.width / 4000.0;
    const double sy = size.height / 3000.0;
    const int shift = (variant % 5) * 40;
    cv::Mat page(size, CV_8UC3, cv::Scalar(60, 70, 80));
    const std::vector<cv::Point> sheet{
        cv::Point(static_cast<int>((520 + shift) * sx), static_cast<int>((300 + shift) * sy)),
        cv::Point(static_cast<int>((3480 - shift) * sx), static_cast<int>(420 * sy)),
        cv::Point(static_cast<int>(3650 * sx), static_cast<int>((2760 - shift) * sy)),
        cv::Point(static_cast<int>(380 * sx), static_cast<int>(2600 * sy))};
    cv::fillConvexPoly(page, sheet, cv::Scalar(215, 220, 225), cv::LINE_AA);
    for (int y = 520; y < 2450; y += 70) {
        cv::line(page, cv::Point(static_cast<int>(700 * sx), static_cast<int>(y * sy)),
                 cv::Point(static_cast<int>(3300 * sx), static_cast<int>((y + 40) * sy)), cv::Scalar(40, 40, 40),
                 std::max(1, static_cast<int>(6 * sx)));
    }
    return underCameraLight(page, 0.35, 0x5eed + static_cast<unsigned>(variant));
}

} // namespace paginor::bench
