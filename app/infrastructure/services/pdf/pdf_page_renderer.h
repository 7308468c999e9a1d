#pragma once

#include <QByteArray>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace paginor {

// Renders the pages of one PDF as JPEG at 200 pixels per inch on white, with Qt PDF. Outside
// PDFs can make the PDF library hang or take gigabytes, so the program runs this only inside
// its renderer helper process (paginor-pdf-renderer), never in its own.
class PdfPageRenderer
{
public:
    static constexpr double kPixelsPerPoint = 200.0 / 72.0;
    static constexpr int kJpegQuality = 90;
    // A page of an outside PDF may declare any size: its image is scaled down to stay within
    // these bounds (A1 at 200 pixels per inch still fits), so one page cannot exhaust memory.
    static constexpr qint64 kMaxPagePixels = 32'000'000;
    static constexpr int kMaxPageSide = 16'384;

    // QPdfDocument::Error::None when the document is open and ready.
    QPdfDocument::Error open(const QString &pdfPath);
    int pageCount() const { return document_.pageCount(); }
    // The JPEG of a page (0-based); empty when the renderer gives no image.
    QByteArray renderPage(int page);
    // The text of a page (0-based) as Qt PDF reads it.
    QString pageText(int page);

    // The pixel size a page of this size in points is rendered at: 200 pixels per inch, scaled
    // down within the bounds above, at least 1 × 1.
    static QSize renderSize(QSizeF pointSize);

private:
    QPdfDocument document_;
};

} // namespace paginor
