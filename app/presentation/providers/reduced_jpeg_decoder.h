#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace paginor {

// Decodes a JPEG for display at a smaller size: libjpeg works at 1/2, 1/4 or 1/8 of the
// picture's size (the largest reduction whose picture still covers the wanted size), which
// skips most of the inverse transform and colour conversion, and the small picture is then
// scaled smoothly to the exact size. Only these powers of two have libjpeg's fast reduced
// transforms; Qt's reader picks any eighth (3/8 for a page shown at a third of its size),
// which costs more than 1/2 and then needs a second scaling pass for odd picture sizes.
class ReducedJpegDecoder
{
public:
    // 8, 4, 2 or 1: the largest reduction at which a picture of `original` size still covers
    // `wanted` on both sides (libjpeg rounds the reduced sides up).
    static int reductionFor(QSize original, QSize wanted);

    // The picture at exactly `wanted`, as QImage::Format_RGB32; null when no reduction
    // applies, or when the data is not a JPEG this decoder reads (CMYK, broken, too large):
    // the caller decodes it its own way then.
    static QImage decode(const QByteArray &jpeg, QSize wanted);
};

} // namespace paginor
