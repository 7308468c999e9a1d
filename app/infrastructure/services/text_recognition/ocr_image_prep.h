#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <opencv2/core.hpp>

namespace paginor {

// Prepares page images for the recognisers. The asynchronous forms run their work in a
// background worker; all of them take and give encoded bytes and fail with
// TextRecognitionException ("decode", "encode", "failed").
class OcrImagePrep
{
public:
    static constexpr int defaultMaxSide = 3000;
    static constexpr int defaultLongSide = 2250;

    // The image with its longest side at most maxSide: the very same bytes when it already
    // fits, else shrunk and encoded as JPEG of quality 90.
    static QCoro::Task<QByteArray> limit(QByteArray bytes, int maxSide = defaultMaxSide);
    static QByteArray limitSync(const QByteArray &bytes, int maxSide = defaultMaxSide);

    // The image scaled to a longest side of longSide (enlarged when smaller), in grey,
    // thresholded adaptively to black and white, encoded as PNG.
    static QCoro::Task<QByteArray> binarize(QByteArray bytes, int longSide = defaultLongSide);
    static QByteArray binarizeSync(const QByteArray &bytes, int longSide = defaultLongSide);

private:
    // Three-channel colour, EXIF orientation ignored; "decode" when ImageAdmission refuses the
    // bytes or the decoder cannot read them.
    static cv::Mat _decode(const QByteArray &bytes);
    static cv::Size _binarizeSize(int width, int height, int longSide);
};

} // namespace paginor
