// One finished render in a 300-page document: the grid's model follows the new page list row
// by row. Compared with merely copying the page list, which every notification does anyway.
#include "presentation/models/document_pages_model.h"
#include "presentation/providers/page_image_provider.h"

#include <benchmark/benchmark.h>

#include <QList>

namespace {

using paginor::DocumentPage;
using paginor::DocumentPagesModel;
using paginor::PageImageProvider;

constexpr int kPages = 300;

QList<DocumentPage> makePages()
{
    QList<DocumentPage> pages;
    for (int i = 0; i < kPages; ++i) {
        const QByteArray thumbnail(900 + i, char(i));
        pages.append(DocumentPage(QStringLiteral("p%1").arg(i), QStringLiteral("/tmp/orig_%1.jpg").arg(i), 600, 800,
                                  paginor::PageSource::gallery, 100000, 90000,
                                  {.imageBytes = QByteArray(4000, char(i)), .thumbnailBytes = thumbnail}));
    }
    return pages;
}

// The list after page 150's render finished: new bytes of the same length, a new size.
QList<DocumentPage> withOneRender(const QList<DocumentPage> &pages, int serial)
{
    QList<DocumentPage> next = pages;
    const DocumentPage &page = next[150];
    next[150] = page.copyWith({.imageBytes = QByteArray(4000, char(serial)),
                               .thumbnailBytes = QByteArray(1050, char(serial)),
                               .currentSizeBytes = 90000 + serial % 7});
    return next;
}

void BM_ModelFollowsOneRender(benchmark::State &state)
{
    PageImageProvider images;
    DocumentPagesModel model;
    model.setImageProvider(&images);
    QList<DocumentPage> pages = makePages();
    model.reset(pages);
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pages = withOneRender(pages, ++serial);
        state.ResumeTiming();
        model.update(pages);
    }
}
BENCHMARK(BM_ModelFollowsOneRender);

void BM_CopyPageList(benchmark::State &state)
{
    QList<DocumentPage> pages = makePages();
    for (auto _ : state) {
        // A detached copy: what a value read of the session's pages costs at least.
        QList<DocumentPage> copy(pages.cbegin(), pages.cend());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyPageList);

} // namespace
