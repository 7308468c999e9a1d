/*
 * Draws one page of an opened PDF into a JPEG held in memory, or reads its text. A page's size in
 * points goes through renderSize to get the pixel size, the image is flattened onto white, and the
 * result is encoded. All page calls work on the document that open loaded, so open comes first.
 */
#include "infrastructure/services/pdf/pdf_page_renderer.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPdfSelection>

#include <algorithm>
#include <cmath>

namespace paginor {
namespace {

// The renderer leaves the background transparent, which a JPEG would show as black: lay the page
// on white, in place, and drop the alpha channel.
QImage onWhite(QImage image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Premultiplied channels are already scaled by alpha, so adding the uncovered share
            // completes the blend with white: black at alpha 128 becomes grey 127. No channel
            // exceeds its alpha, so the sum stays within 255.
            const int uncovered = 255 - qAlpha(pixel);
            line[x] = qRgb(qRed(pixel) + uncovered, qGreen(pixel) + uncovered, qBlue(pixel) + uncovered);
        }
    }
    // Both formats use 32 bits and qRgb has set alpha to 255, so relabelling is enough and no
    // pixel is converted.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QByteArray encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(PdfPageRenderer::kJpegQuality);
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

} // namespace

QPdfDocument::Error PdfPageRenderer::open(const QString &pdfPath)
{
    const QPdfDocument::Error error = document_.load(pdfPath);
    if (error == QPdfDocument::Error::None && document_.status() != QPdfDocument::Status::Ready) {
        return QPdfDocument::Error::Unknown;
    }
    return error;
}

QByteArray PdfPageRenderer::renderPage(int page)
{
    QImage image = document_.render(page, renderSize(document_.pagePointSize(page)));
    return image.isNull() ? QByteArray() : encodeJpeg(onWhite(std::move(image)));
}

QString PdfPageRenderer::pageText(int page)
{
    return document_.getAllText(page).text();
}

QSize PdfPageRenderer::renderSize(QSizeF pointSize)
{
    double width = pointSize.width() * kPixelsPerPoint;
    double height = pointSize.height() * kPixelsPerPoint;
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0 || height < 1.0) {
        // A degenerate side renders as a single pixel rather than failing the whole PDF.
        width = std::isfinite(width) ? std::max(width, 1.0) : 1.0;
        height = std::isfinite(height) ? std::max(height, 1.0) : 1.0;
    }
    const double side = std::max(width, height);
    double scale = std::min(1.0, kMaxPageSide / side);
    const double pixels = (width * scale) * (height * scale);
    // Area shrinks with the square of the scale, hence the root: 10000 × 10000 pixels is 100
    // million, the factor is about 0.566, and the result is 5656 × 5656.
    if (pixels > static_cast<double>(kMaxPagePixels)) {
        scale *= std::sqrt(static_cast<double>(kMaxPagePixels) / pixels);
    }
    // Rounding down keeps a scaled page within both bounds; the floor of 1 saves the short side of
    // a very thin page.
    if (scale < 1.0) {
        return QSize(std::max(1, static_cast<int>(std::floor(width * scale))),
                     std::max(1, static_cast<int>(std::floor(height * scale))));
    }
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

} // namespace paginor
