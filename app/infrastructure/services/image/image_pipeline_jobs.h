#pragma once

#include "domain/entities/crop_quad.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/ingest_result.h"
#include "domain/entities/render_result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>

namespace paginor {

// The bodies of the image pipeline's background workers and the steps they share. Each job
// takes plain data (paths, the edits as their JSON map, bytes), reads its files itself and
// answers plain data; every matrix it makes is released on every way out. Failures:
// ImageDecodeException for a missing or undecodable image (also one that ImageAdmission
// refuses: another format, too many pixels, cut short), FileSystemException for the
// original's folder or file, ArgumentError for an empty stack, std::runtime_error when JPEG
// encoding is refused or OpenCV fails (with OpenCV's message).
class ImagePipelineJobs
{
public:
    // The longest side of an original, and of any warp's output.
    static constexpr int kLongestSide = 4000;

    static IngestResult ingest(const QString &sourcePath, const QString &outputDir);
    static RenderResult render(const QString &imagePath, const QJsonObject &edits, int maxSide);
    static QMap<ImageFilter, QByteArray> filterPreviews(const QString &imagePath, const QJsonObject &edits);
    static std::optional<CropQuad> detectCorners(const QString &imagePath);
    static double detectGutter(const QString &imagePath, const QJsonObject &edits);
    static QByteArray stackVertically(const QList<QByteArray> &jpegs);

    // Decodes in BGR with the EXIF orientation applied. With a working side, a large JPEG may
    // be decoded at a scale of 1/2, 1/4 or 1/8 that keeps its longest side at or above it (for
    // jobs that reduce the image to that side first thing).
    static cv::Mat read(const QString &path, int workingSide = 0);
    // The same, with the longest side of the image at full size (as decoding it whole gives).
    static cv::Mat read(const QString &path, int workingSide, int &fullLongestSide);
    // The longest side brought down to maxSide; an image no larger comes back untouched.
    static cv::Mat limitSize(const cv::Mat &image, int maxSide);
    static QByteArray encodeJpg(const cv::Mat &image, int quality);
    // Quarter turns clockwise; other angles leave the image as it is.
    static cv::Mat rotate(const cv::Mat &image, int degrees);
    // The quadrilateral (unit coordinates of the image) straightened into its output size,
    // scaled down to kLongestSide with its aspect ratio kept.
    static cv::Mat warp(const cv::Mat &image, const CropQuad &quad);
    // The size `warp` gives an image of that size.
    static cv::Size warpSize(cv::Size image, const CropQuad &quad);
    // The size at which the page render filters a page of a photo of that size (EXIF
    // orientation applied): turned and cut as its edits say.
    static cv::Size pageSize(cv::Size photo, int rotation, const std::optional<CropQuad> &quad);
    // Brightness and contrast (-50..50) with alpha = contrast / 100 + 1 and
    // beta = (1 - alpha) × 128 + brightness × 2.55, saturated to 0..255. Done in place: the
    // image must be the caller's own (not shared with a matrix it still needs).
    static void adjustInPlace(cv::Mat &image, int brightness, int contrast);
};

} // namespace paginor
