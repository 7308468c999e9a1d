/*
 * Readies encoded page images for a recogniser, either by limiting the longest side or by scaling
 * to a fixed longest side and reducing to black and white. Both synchronous forms decode first, so
 * unreadable bytes fail before any scaling. The coroutines move the bytes into a closure and run
 * the synchronous form in a background worker.
 */
#include "infrastructure/services/text_recognition/ocr_image_prep.h"

#include "core/utils/background_worker.h"
#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/image/buffer_recycling_scope.h"
#include "infrastructure/services/image/image_admission.h"
#include "infrastructure/services/image/image_codecs.h"
#include "infrastructure/services/image/image_pipeline_service.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace paginor {
namespace {

QByteArray toBytes(const std::vector<uchar> &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), static_cast<qsizetype>(buffer.size()));
}

} // namespace

cv::Mat OcrImagePrep::_decode(const QByteArray &bytes)
{
    // The same formats, size cap and completeness as the image pipeline's own decoding.
    if (!ImageAdmission::check(bytes))
        throw TextRecognitionException(TextRecognitionException::decode);
    cv::Mat image;
    try {
        // A one-row matrix header laid over the caller's bytes without copying them, so they must
        // stay alive until decoding ends.
        const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U, const_cast<char *>(bytes.constData()));
        image = ImageCodecs::decode(raw, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
    } catch (const cv::Exception &) {
        // An OpenCV error leaves the image empty and so meets the same "decode" failure below as a
        // decoder that returns nothing.
        image.release();
    } catch (const std::runtime_error &) {
        // The codec module could not be loaded: no picture can be read.
        throw TextRecognitionException(TextRecognitionException::failed);
    }
    if (image.empty())
        throw TextRecognitionException(TextRecognitionException::decode);
    return image;
}

cv::Size OcrImagePrep::_binarizeSize(int width, int height, int longSide)
{
    // 1000 × 2000 with longSide 2250 gives scale 1.125 and 1125 × 2250. The lower bound of 1
    // serves thin strips: 10000 × 1 has scale 0.225, and its height would round to 0, which cannot
    // be resized to.
    const double scale = static_cast<double>(longSide) / std::max(width, height);
    return {static_cast<int>(std::max(1L, std::lround(width * scale))),
            static_cast<int>(std::max(1L, std::lround(height * scale)))};
}

QByteArray OcrImagePrep::limitSync(const QByteArray &bytes, int maxSide)
{
    const BufferRecyclingScope recycling;
    const cv::Mat image = _decode(bytes);
    // The size is known only after decoding, so bytes that cannot be read throw here too instead
    // of being handed back.
    if (std::max(image.cols, image.rows) <= maxSide)
        return bytes;
    try {
        return ImagePipelineService::encodeJpg(ImagePipelineService::limitSize(image, maxSide), 90);
    } catch (const std::exception &) {
        throw TextRecognitionException(TextRecognitionException::encode);
    }
}

QByteArray OcrImagePrep::binarizeSync(const QByteArray &bytes, int longSide)
{
    const BufferRecyclingScope recycling;
    const cv::Mat image = _decode(bytes);
    const cv::Size size = _binarizeSize(image.cols, image.rows, longSide);
    // Small scans are enlarged too: the recogniser reads letters best at one fixed size.
    const bool enlarging = longSide >= std::max(image.cols, image.rows);
    std::vector<uchar> png;
    bool encoded = false;
    try {
        cv::Mat scaled;
        // Area averaging suits merging pixels, cubic interpolation suits adding them; an equal
        // size takes the cubic branch.
        cv::resize(image, scaled, size, 0, 0, enlarging ? cv::INTER_CUBIC : cv::INTER_AREA);
        cv::Mat grey;
        cv::cvtColor(scaled, grey, cv::COLOR_BGR2GRAY);
        scaled.release();
        cv::Mat binary;
        // Each pixel is compared with the weighted mean of its 31 × 31 surroundings less 15, so
        // uneven lighting matters little: around a mean of 200 the limit is 185, and 190 turns
        // white while 180 turns black. The window side must be odd.
        cv::adaptiveThreshold(grey, binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, 31, 15);
        encoded = ImageCodecs::encode(".png", binary, png);
    } catch (const std::exception &) {
        // Exceptions and a refused encoding share the one "failed" exit below.
        encoded = false;
    }
    if (!encoded || png.empty())
        throw TextRecognitionException(TextRecognitionException::failed);
    return toBytes(png);
}

QCoro::Task<QByteArray> OcrImagePrep::limit(QByteArray bytes, int maxSide)
{
    auto work = [bytes = std::move(bytes), maxSide] { return limitSync(bytes, maxSide); };
    co_return co_await runInBackground(std::move(work));
}

QCoro::Task<QByteArray> OcrImagePrep::binarize(QByteArray bytes, int longSide)
{
    auto work = [bytes = std::move(bytes), longSide] { return binarizeSync(bytes, longSide); };
    co_return co_await runInBackground(std::move(work));
}

} // namespace paginor
