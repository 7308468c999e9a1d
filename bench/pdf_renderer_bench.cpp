// Rendering a 20-page A4 PDF (a scanned page image and a few lines of text on each) into JPEG
// files: in the helper process, as the program does, against the same rendering in this
// process. The helper's cost is its start, the page files it hands back and their copy.
#include "infrastructure/services/pdf/pdf_page_renderer.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "bench_application.h"

#include <benchmark/benchmark.h>

namespace paginor {
namespace {

using bench::ensureApplication;

QString twentyPagePdf(const QString &path)
{
    QImage scan(1240, 1754, QImage::Format_RGB32);
    scan.fill(QColor(246, 244, 238));
    {
        QPainter painter(&scan);
        for (int y = 120; y < 1650; y += 44)
            painter.fillRect(110, y, 1000 - (y * 7 % 300), 20, QColor(40, 40, 40));
    }
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(150);
    QPainter painter(&writer);
    for (int page = 0; page < 20; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawImage(QRect(0, 0, 1240, 1754), scan);
        for (int line = 0; line < 12; ++line)
            painter.drawText(120, 80 + line * 30,
                             QStringLiteral("Página %1, lançamento %2: depósito em conta").arg(page + 1).arg(line));
    }
    painter.end();
    return path;
}

const QString &samplePdf()
{
    static QTemporaryDir folder;
    static const QString path = twentyPagePdf(folder.filePath(QStringLiteral("twenty.pdf")));
    return path;
}

void BM_RenderTwentyPagesInHelperProcess(benchmark::State &state)
{
    ensureApplication();
    const QString pdf = samplePdf();
    const PdfReaderService reader;
    QTemporaryDir output;
    for (auto _ : state) {
        const QStringList pages = QCoro::waitFor(reader.extractPageImages(pdf, false, output.path()));
        if (pages.size() != 20)
            state.SkipWithError("the helper did not render 20 pages");
        state.PauseTiming();
        for (const QString &page : pages)
            QFile::remove(page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderTwentyPagesInHelperProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same renderer, files and names in this process, as the program did before the helper.
void BM_RenderTwentyPagesInProcess(benchmark::State &state)
{
    ensureApplication();
    const QString pdf = samplePdf();
    QTemporaryDir output;
    for (auto _ : state) {
        PdfPageRenderer renderer;
        if (renderer.open(pdf) != QPdfDocument::Error::None)
            state.SkipWithError("the PDF did not open");
        for (int page = 0; page < renderer.pageCount(); ++page) {
            QFile file(output.filePath(QStringLiteral("pdf_page_%1.jpg").arg(page + 1)));
            file.open(QIODevice::WriteOnly);
            file.write(renderer.renderPage(page));
        }
        state.PauseTiming();
        QDir(output.path()).removeRecursively();
        QDir().mkpath(output.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderTwentyPagesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace paginor
