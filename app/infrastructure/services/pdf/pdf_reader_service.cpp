#include "infrastructure/services/pdf/pdf_reader_service.h"

#include "core/utils/app_temp_dir.h"
#include "core/utils/background_worker.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/pdf/pdf_reader_exception.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPdfDocument>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace paginor {
namespace {

QString openFailure(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("Arquivo PDF não encontrado");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("Arquivo PDF inválido ou corrompido");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("PDF protegido por senha");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("PDF com proteção não suportada");
    default:
        return QStringLiteral("Não foi possível abrir o PDF");
    }
}

// Opened inside the worker that uses it: a QPdfDocument belongs to the thread that made it.
std::unique_ptr<QPdfDocument> openDocument(const QString &pdfPath)
{
    auto document = std::make_unique<QPdfDocument>();
    const QPdfDocument::Error error = document->load(pdfPath);
    if (error != QPdfDocument::Error::None || document->status() != QPdfDocument::Status::Ready) {
        throw PdfReaderException(openFailure(error) + QStringLiteral(": ") + pdfPath);
    }
    return document;
}

qint64 nowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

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
            const int uncovered = 255 - qAlpha(pixel);
            line[x] = qRgb(qRed(pixel) + uncovered, qGreen(pixel) + uncovered, qBlue(pixel) + uncovered);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QByteArray encodeJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(PdfReaderService::kJpegQuality);
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

// A fresh "pdf_page_<µs>_<page>.jpg": another call may render the same page number in the same
// microsecond, so a taken name is retried with a new time.
QString writePageImage(const QString &folder, int pageNumber, const QByteArray &jpeg)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString path = folder + QStringLiteral("/pdf_page_") + QString::number(nowMicroseconds())
                             + QLatin1Char('_') + QString::number(pageNumber) + QStringLiteral(".jpg");
        if (StorageFiles::createNew(path, jpeg, 0600)) {
            return path;
        }
    }
    throw FileSystemException(QStringLiteral("no free name for the page image"), folder);
}

QString outputFolder(const std::optional<QString> &outputDir)
{
    if (!outputDir) {
        return AppTempDir::path();
    }
    const QString folder = QFileInfo(*outputDir).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        throw FileSystemException(QStringLiteral("cannot create the output folder"), folder);
    }
    return folder;
}

QStringList extractInWorker(const QString &pdfPath, bool skipFirst, const std::optional<QString> &outputDir)
{
    const std::unique_ptr<QPdfDocument> document = openDocument(pdfPath);
    QStringList written;
    try {
        const QString folder = outputFolder(outputDir);
        const int pageCount = document->pageCount();
        for (int number = skipFirst ? 2 : 1; number <= pageCount; ++number) {
            const int page = number - 1;
            const QSize size = PdfReaderService::renderSize(document->pagePointSize(page));
            QImage image = document->render(page, size);
            const QByteArray jpeg = image.isNull() ? QByteArray() : encodeJpeg(onWhite(std::move(image)));
            if (jpeg.isEmpty()) {
                throw PdfReaderException(QStringLiteral("Página ") + QString::number(number)
                                         + QStringLiteral(" não renderizada"));
            }
            written.append(writePageImage(folder, number, jpeg));
        }
    } catch (...) {
        for (const QString &path : std::as_const(written)) {
            QFile::remove(path);
        }
        throw;
    }
    return written;
}

int countPagesInWorker(const QString &pdfPath)
{
    return openDocument(pdfPath)->pageCount();
}

} // namespace

QSize PdfReaderService::renderSize(QSizeF pointSize)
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
    if (pixels > static_cast<double>(kMaxPagePixels)) {
        scale *= std::sqrt(static_cast<double>(kMaxPagePixels) / pixels);
    }
    if (scale < 1.0) {
        return QSize(std::max(1, static_cast<int>(std::floor(width * scale))),
                     std::max(1, static_cast<int>(std::floor(height * scale))));
    }
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

QCoro::Task<QStringList> PdfReaderService::extractPageImages(QString pdfPath, bool skipFirst,
                                                             std::optional<QString> outputDir) const
{
    const auto extract = [pdfPath, skipFirst, outputDir] { return extractInWorker(pdfPath, skipFirst, outputDir); };
    co_return co_await runInBackground(extract);
}

QCoro::Task<int> PdfReaderService::contentPageCount(QString pdfPath, bool skipFirst) const
{
    const auto count = [pdfPath] { return countPagesInWorker(pdfPath); };
    const int pages = co_await runInBackground(count);
    co_return std::max(0, skipFirst ? pages - 1 : pages);
}

} // namespace paginor
