#include "infrastructure/services/image/image_pipeline_jobs.h"

#include "domain/entities/argument_error.h"
#include "domain/entities/page_edits.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"
#include "infrastructure/services/image/buffer_recycling_scope.h"
#include "infrastructure/services/image/corner_detector.h"
#include "infrastructure/services/image/document_filters.h"
#include "infrastructure/services/image/gutter_detector.h"
#include "infrastructure/services/image/image_admission.h"
#include "infrastructure/services/image/image_codecs.h"
#include "infrastructure/services/image/image_size_limit.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace paginor {

namespace {

// For a JPEG at least twice the working size, the decoder's own scaling (1/2, 1/4 or 1/8)
// skips most of the work while leaving the longest side at or above the working size, so
// that the usual INTER_AREA reduction still makes the final step.
int scaledDecodeFlag(const ImageAdmission::Admitted &image, int workingSide)
{
    if (image.format != ImageAdmission::Format::jpeg || workingSide <= 0)
        return cv::IMREAD_COLOR;
    const int longest = std::max(image.width, image.height);
    const auto reduced = [longest](int factor) { return (longest + factor - 1) / factor; };
    if (reduced(8) >= workingSide)
        return cv::IMREAD_REDUCED_COLOR_8;
    if (reduced(4) >= workingSide)
        return cv::IMREAD_REDUCED_COLOR_4;
    if (reduced(2) >= workingSide)
        return cv::IMREAD_REDUCED_COLOR_2;
    return cv::IMREAD_COLOR;
}

// Only admitted data reaches the decoder; anything else is undecodable for the pipeline.
cv::Mat decode(const QByteArray &encoded, const QString &source, int workingSide = 0, int *fullLongestSide = nullptr)
{
    const std::optional<ImageAdmission::Admitted> admitted = ImageAdmission::check(encoded);
    if (!admitted)
        throw ImageDecodeException(source);
    if (fullLongestSide)
        *fullLongestSide = std::max(admitted->width, admitted->height);
    // imdecode copies nothing out of the buffer it is given; the header only wraps the bytes.
    const cv::Mat buffer(1, static_cast<int>(encoded.size()), CV_8U, const_cast<char *>(encoded.constData()));
    cv::Mat image;
    try {
        image = ImageCodecs::decode(buffer, scaledDecodeFlag(*admitted, workingSide));
    } catch (const cv::Exception &) {
        throw ImageDecodeException(source);
    }
    if (image.empty())
        throw ImageDecodeException(source);
    return image;
}

// OpenCV's own errors leave a job as the pipeline's generic failure, with their message.
[[noreturn]] void failWith(const cv::Exception &error)
{
    throw std::runtime_error(error.what());
}

std::int64_t microsecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Writes the bytes under a ".tmp" name and moves them to the final name without replacing
// anything: a failed write leaves no partial original behind, and two originals made in the
// same microsecond cannot overwrite each other (the later one takes the next microsecond).
QString writeNewOriginal(const QDir &folder, const QByteArray &bytes)
{
    std::int64_t stamp = microsecondsNow();
    for (;; ++stamp) {
        const QString path = folder.filePath(QStringLiteral("orig_%1.jpg").arg(stamp));
        const QString temporary = path + QStringLiteral(".tmp");
        // A photo of someone's papers: readable by its user only, whatever the umask.
        if (!StorageFiles::createNew(temporary, bytes, 0600))
            continue;
        try {
            StorageFiles::renameNoReplace(temporary, path);
            return path;
        } catch (const FileSystemException &error) {
            try {
                StorageFiles::removeFile(temporary);
            } catch (const FileSystemException &) { }
            if (error.osErrorCode() != EEXIST)
                throw;
        }
    }
}

} // namespace

cv::Mat ImagePipelineJobs::read(const QString &path, int workingSide)
{
    int fullLongestSide = 0;
    return read(path, workingSide, fullLongestSide);
}

cv::Mat ImagePipelineJobs::read(const QString &path, int workingSide, int &fullLongestSide)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw ImageDecodeException(path);
    const QByteArray encoded = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ImageDecodeException(path);
    file.close();
    return decode(encoded, path, workingSide, &fullLongestSide);
}

cv::Mat ImagePipelineJobs::limitSize(const cv::Mat &image, int maxSide)
{
    return limitLongestSide(image, maxSide);
}

QByteArray ImagePipelineJobs::encodeJpg(const cv::Mat &image, int quality)
{
    std::vector<uchar> bytes;
    bool encoded = false;
    try {
        encoded = ImageCodecs::encode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
    } catch (const cv::Exception &) {
        encoded = false;
    }
    if (!encoded)
        throw std::runtime_error("Falha ao codificar JPEG");
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

cv::Mat ImagePipelineJobs::rotate(const cv::Mat &image, int degrees)
{
    cv::Mat rotated;
    switch ((degrees % 360 + 360) % 360) {
    case 90:
        cv::rotate(image, rotated, cv::ROTATE_90_CLOCKWISE);
        return rotated;
    case 180:
        cv::rotate(image, rotated, cv::ROTATE_180);
        return rotated;
    case 270:
        cv::rotate(image, rotated, cv::ROTATE_90_COUNTERCLOCKWISE);
        return rotated;
    default:
        return image;
    }
}

cv::Size ImagePipelineJobs::warpSize(cv::Size image, const CropQuad &quad)
{
    QSizeF output = quad.outputSize(QSizeF(image.width, image.height));
    if (!std::isfinite(output.width()) || !std::isfinite(output.height()))
        throw std::runtime_error("Recorte inválido");
    // Corners may lie far outside the image: the output is capped before it is allocated.
    const double longest = std::max(output.width(), output.height());
    if (longest > kLongestSide)
        output *= kLongestSide / longest;
    return {static_cast<int>(std::max(1L, std::lround(output.width()))),
            static_cast<int>(std::max(1L, std::lround(output.height())))};
}

cv::Size ImagePipelineJobs::pageSize(cv::Size photo, int rotation, const std::optional<CropQuad> &quad)
{
    const int turns = (rotation % 360 + 360) % 360;
    const cv::Size turned = turns == 90 || turns == 270 ? cv::Size(photo.height, photo.width) : photo;
    return quad ? warpSize(turned, *quad) : turned;
}

cv::Mat ImagePipelineJobs::warp(const cv::Mat &image, const CropQuad &quad)
{
    const QSizeF size(image.cols, image.rows);
    const cv::Size output = warpSize(image.size(), quad);
    const int width = output.width;
    const int height = output.height;

    const CropQuad::Points corners = quad.toPixels(size);
    std::vector<cv::Point2f> source;
    for (const QPointF &corner : corners)
        source.emplace_back(static_cast<float>(corner.x()), static_cast<float>(corner.y()));
    const std::vector<cv::Point2f> target{{0.0F, 0.0F},
                                          {static_cast<float>(width - 1), 0.0F},
                                          {static_cast<float>(width - 1), static_cast<float>(height - 1)},
                                          {0.0F, static_cast<float>(height - 1)}};
    const cv::Mat transform = cv::getPerspectiveTransform(source, target);

    cv::Mat warped;
    cv::warpPerspective(image, warped, transform, cv::Size(width, height), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar());
    return warped;
}

void ImagePipelineJobs::adjustInPlace(cv::Mat &image, int brightness, int contrast)
{
    if (brightness == 0 && contrast == 0)
        return;
    const double alpha = contrast / 100.0 + 1.0;
    const double beta = (1.0 - alpha) * 128.0 + brightness * 2.55;
    // Saturated at both ends, so black stays black when the contrast rises or the brightness
    // falls; an absolute value would fold the darkest pixels back up to grey.
    image.convertTo(image, CV_8U, alpha, beta);
}

IngestResult ImagePipelineJobs::ingest(const QString &sourcePath, const QString &outputDir)
try {
    const BufferRecyclingScope recycling;
    cv::Mat image = limitSize(read(sourcePath), kLongestSide);

    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(outputDir).toStdString()), error);
    if (error)
        throw FileSystemException(QStringLiteral("não foi possível criar a pasta dos originais"), outputDir,
                                  error.value());

    IngestResult result;
    result.width = image.cols;
    result.height = image.rows;
    const QByteArray jpeg = encodeJpg(image, 95);
    image.release();
    result.path = writeNewOriginal(QDir(outputDir), jpeg);
    return result;
} catch (const cv::Exception &error) {
    failWith(error);
}

RenderResult ImagePipelineJobs::render(const QString &imagePath, const QJsonObject &editsJson, int maxSide)
try {
    const BufferRecyclingScope recycling;
    const PageEdits edits = PageEdits::fromJson(editsJson);

    // Each assignment releases the previous step's matrix, whose buffer the next full-size
    // step then takes over (the recycling scope).
    cv::Mat page = rotate(read(imagePath), edits.rotation());
    if (const std::optional<CropQuad> quad = edits.effectiveQuad())
        page = warp(page, *quad);
    if (edits.filter() != ImageFilter::original)
        page = DocumentFilters::apply(std::move(page), edits.filter());
    adjustInPlace(page, edits.brightness(), edits.contrast());
    page = limitSize(page, maxSide);

    RenderResult result;
    result.width = page.cols;
    result.height = page.rows;
    result.jpeg = encodeJpg(page, edits.quality());
    page = limitSize(page, 300);
    result.thumbnail = encodeJpg(page, 70);
    return result;
} catch (const cv::Exception &error) {
    failWith(error);
}

QMap<ImageFilter, QByteArray> ImagePipelineJobs::filterPreviews(const QString &imagePath, const QJsonObject &editsJson)
try {
    const BufferRecyclingScope recycling;
    const PageEdits edits = PageEdits::fromJson(editsJson);

    int photoSide = 0;
    cv::Mat base = limitSize(read(imagePath, 1600, photoSide), 1600);
    // The photo at full size, which the page render turns, cuts and filters.
    const double toPhoto = static_cast<double>(photoSide) / std::max(base.cols, base.rows);
    const cv::Size photo(static_cast<int>(std::lround(base.cols * toPhoto)),
                         static_cast<int>(std::lround(base.rows * toPhoto)));
    const std::optional<CropQuad> quad = edits.effectiveQuad();
    const cv::Size page = pageSize(photo, edits.rotation(), quad);

    base = rotate(base, edits.rotation());
    if (quad)
        base = warp(base, *quad);
    base = limitSize(base, 400);

    QMap<ImageFilter, QByteArray> previews;
    for (const ImageFilter filter : kImageFilters) {
        // With the page's own filter sizes scaled down: the picture is the page reduced.
        cv::Mat preview = DocumentFilters::apply(base, filter, page);
        adjustInPlace(preview, edits.brightness(), edits.contrast());
        preview = limitSize(preview, 200);
        previews.insert(filter, encodeJpg(preview, 75));
    }
    return previews;
} catch (const cv::Exception &error) {
    failWith(error);
}

std::optional<CropQuad> ImagePipelineJobs::detectCorners(const QString &imagePath)
try {
    const BufferRecyclingScope recycling;
    const std::optional<CornerDetector::Corners> corners =
        CornerDetector::detect(limitSize(read(imagePath, 1000), 1000));
    if (!corners)
        return std::nullopt;
    CropQuad::Points points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = QPointF((*corners)[i].x, (*corners)[i].y);
    return CropQuad(points);
} catch (const cv::Exception &error) {
    failWith(error);
}

double ImagePipelineJobs::detectGutter(const QString &imagePath, const QJsonObject &editsJson)
try {
    const BufferRecyclingScope recycling;
    const PageEdits edits = PageEdits::fromJson(editsJson);
    cv::Mat page = rotate(limitSize(read(imagePath, 1600), 1600), edits.rotation());
    if (const std::optional<CropQuad> quad = edits.effectiveQuad())
        page = warp(page, *quad);
    return GutterDetector::detect(page);
} catch (const cv::Exception &error) {
    failWith(error);
}

QByteArray ImagePipelineJobs::stackVertically(const QList<QByteArray> &jpegs)
try {
    const BufferRecyclingScope recycling;
    if (jpegs.isEmpty())
        throw ArgumentError(QStringLiteral("Nenhuma imagem para empilhar."), QStringLiteral("jpegs"));

    std::vector<cv::Mat> images;
    images.reserve(static_cast<std::size_t>(jpegs.size()));
    for (qsizetype i = 0; i < jpegs.size(); ++i) {
        images.push_back(decode(jpegs[i], QStringLiteral("imagem %1").arg(i + 1)));
    }

    const int width = std::min_element(images.begin(), images.end(), [](const cv::Mat &a, const cv::Mat &b) {
                          return a.cols < b.cols;
                      })->cols;
    for (cv::Mat &image : images) {
        if (image.cols <= width)
            continue;
        const double height = static_cast<double>(width) * image.rows / image.cols;
        cv::Mat narrowed;
        cv::resize(image, narrowed, cv::Size(width, static_cast<int>(std::max(1L, std::lround(height)))), 0, 0,
                   cv::INTER_AREA);
        image = std::move(narrowed);
    }

    // One concatenation gives the same top-to-bottom image as joining the first two again
    // and again, without copying the growing top part at each join.
    cv::Mat stacked;
    cv::vconcat(images, stacked);
    images.clear();
    return encodeJpg(stacked, 90);
} catch (const cv::Exception &error) {
    failWith(error);
}

} // namespace paginor
