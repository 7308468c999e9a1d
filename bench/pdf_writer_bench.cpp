// Writing a 20-page part (the largest a split makes) with an invisible text layer of 40
// lines a page, over 1200 × 1600 JPEG pages.
#include "infrastructure/services/pdf/pdf_document_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace paginor {
namespace {

// Black bars of uneven length stand in for text: y = 60 gives a width of 940, y = 282 gives 718.
QByteArray pageJpeg()
{
    QImage image(1200, 1600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 60; y < 1540; y += 37)
        painter.fillRect(80, y, 1000 - (y % 300), 18, Qt::black);
    // Painting has to be finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

void BM_WriteTwentyPagePart(benchmark::State &state)
{
    // The whole specification is built ahead of the loop, so only the writer's work is timed.
    PdfDocumentSpec spec;
    spec.regularFontPath = QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/fonts/Roboto-Regular.ttf");
    spec.boldFontPath = QStringLiteral(PAGINOR_BUILD_ASSETS_DIR "/fonts/Roboto-Bold.ttf");
    spec.cover = PdfDocumentSpec::Cover{{{QStringLiteral("Casa de Oração"), QStringLiteral("BR 22-0001"), 0}},
                                        QStringLiteral("ARQUIVO 1 DE 2"),
                                        QStringLiteral("Orem sem cessar."),
                                        QStringLiteral("1 Tessalonicenses 5:17")};
    const QByteArray jpeg = pageJpeg();
    for (int p = 0; p < 20; ++p) {
        PdfDocumentSpec::Page page;
        page.jpeg = jpeg;
        page.imageWidth = 1200;
        page.imageHeight = 1600;
        // Box edges are fractions of the page: each line is 0.015 high and starts 0.023 below the
        // one before. The last, l = 39, spans 0.927 to 0.942, so all 40 fit without overlapping.
        for (int l = 0; l < 40; ++l)
            page.textLines.push_back(
                {QStringLiteral("Lançamento %1 da página %2: depósito em conta corrente").arg(l).arg(p), 0.06,
                 0.03 + l * 0.023, 0.85, 0.045 + l * 0.023});
        spec.pages.push_back(page);
    }
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = PdfDocumentWriter::write(spec);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
    // The JPEG data of all 20 pages together; set against pdf_bytes, it shows how much the
    // document's size differs from that of its pictures.
    state.counters["jpeg_bytes"] = double(jpeg.size() * 20);
}
BENCHMARK(BM_WriteTwentyPagePart)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace paginor
