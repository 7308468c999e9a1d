#pragma once

#include "domain/repositories/pdf_unreadable_exception.h"
#include "infrastructure/services/pdf/pdf_page_renderer.h"

#include <QCoroTask>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace paginor {

// Turns the pages of an existing PDF into JPEG files at 200 pixels per inch, so that a PDF can be
// imported as pages, loaded back for editing or split. Each holder makes its own.
//
// Outside PDFs can make the PDF library hang (a page tree that is its own kid) or spend minutes
// and gigabytes on one page, so the rendering runs in a helper process of the program's own
// (PdfRendererProcess) with a time bound for opening and for each page and a limit on its
// address space; the pages come back as files in the private temporary folder. A bound that is
// hit, a helper that dies and a cancel all fail the call like an unreadable PDF.
// A PDF that opens as damaged, locked or missing, or a page that gives no image, fails with a
// PdfUnreadableException; a bound, a dead helper or a cancel with a PdfReaderException; images
// that cannot be written with a FileSystemException.
class PdfReaderService
{
public:
    static constexpr double kPixelsPerPoint = PdfPageRenderer::kPixelsPerPoint;
    static constexpr int kJpegQuality = PdfPageRenderer::kJpegQuality;
    static constexpr qint64 kMaxPagePixels = PdfPageRenderer::kMaxPagePixels;
    static constexpr int kMaxPageSide = PdfPageRenderer::kMaxPageSide;

    struct Bounds
    {
        std::chrono::milliseconds open = std::chrono::seconds(20);
        std::chrono::milliseconds page = std::chrono::seconds(60);
        // The largest page (32 million pixels) with the PDF library's own buffers fits well.
        qint64 addressSpaceBytes = qint64(1536) << 20;
    };

    // Told the pages rendered so far out of the pages to render, once the PDF is open and after
    // each page.
    using Progress = std::function<void(int rendered, int total)>;

    PdfReaderService();
    explicit PdfReaderService(Bounds bounds);

    // The absolute paths of the JPEG files made, one per page in page order; the first page is
    // left out when `skipFirst` (a cover). Files go to `outputDir` (created when missing) or to
    // the application's temporary folder. On failure no file of this call is left behind.
    QCoro::Task<QStringList> extractPageImages(QString pdfPath, bool skipFirst,
                                               std::optional<QString> outputDir = std::nullopt,
                                               Progress progress = {}) const;

    // The number of pages, less one when `skipFirst`, never below 0.
    QCoro::Task<int> contentPageCount(QString pdfPath, bool skipFirst) const;

    // The text of one page (1-based) as the PDF library reads it; empty for a page the PDF does
    // not have.
    QCoro::Task<QString> pageText(QString pdfPath, int pageNumber) const;

    // Stops every call of this reader still running: its helper is killed and the call fails.
    void cancel();

    // The pixel size a page of this size in points is rendered at: 200 pixels per inch, scaled
    // down within the bounds above, at least 1 × 1.
    static QSize renderSize(QSizeF pointSize) { return PdfPageRenderer::renderSize(pointSize); }
    // The failure of an open that answered `error`: damaged, locked or missing.
    static PdfUnreadableException openFailure(QPdfDocument::Error error, const QString &pdfPath);

private:
    struct Runs;

    Bounds bounds_;
    // Shared with the running calls, so a call outliving its reader stays safe.
    std::shared_ptr<Runs> runs_;
};

} // namespace paginor
