#pragma once

#include <QCoroTask>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// Turns the pages of an existing PDF into JPEG files at 200 pixels per inch, so that a PDF can be
// imported as pages, loaded back for editing or split. Stateless: each holder makes its own.
// The work runs in a background worker; every failure is a PdfReaderException (the PDF cannot
// be opened, a page gives no image) or a FileSystemException (the images cannot be written).
class PdfReaderService
{
public:
    static constexpr double kPixelsPerPoint = 200.0 / 72.0;
    static constexpr int kJpegQuality = 90;
    // A page of an outside PDF may declare any size: its image is scaled down to stay within
    // these bounds (A1 at 200 pixels per inch still fits), so one page cannot exhaust memory.
    static constexpr qint64 kMaxPagePixels = 32'000'000;
    static constexpr int kMaxPageSide = 16'384;

    // The absolute paths of the JPEG files made, one per page in page order; the first page is
    // left out when `skipFirst` (a cover). Files go to `outputDir` (created when missing) or to
    // the application's temporary folder. On failure no file of this call is left behind.
    QCoro::Task<QStringList> extractPageImages(QString pdfPath, bool skipFirst,
                                               std::optional<QString> outputDir = std::nullopt) const;

    // The number of pages, less one when `skipFirst`, never below 0.
    QCoro::Task<int> contentPageCount(QString pdfPath, bool skipFirst) const;

    // The pixel size a page of this size in points is rendered at: 200 pixels per inch, scaled
    // down within the bounds above, at least 1 × 1.
    static QSize renderSize(QSizeF pointSize);
};

} // namespace paginor
