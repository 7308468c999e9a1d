#pragma once

#include <QString>

#include <opencv2/core.hpp>
// The parameter names only.
#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace paginor::bench {

// cv::imread and cv::imwrite, through the program's codec module (ImageCodecs) so that the
// driver links none of OpenCV's codec libraries.
cv::Mat readImage(const QString &path);
// The format from the path's extension; false when it cannot be encoded or written.
bool writeImage(const QString &path, const cv::Mat &image, const std::vector<int> &parameters = {});

} // namespace paginor::bench
