/*
 * Writes a text PDF, imports it into a document session built on real services in a sandbox, and
 * compares memory and time around that one call. The sandbox comes first because it redirects the
 * environment and owns the storage that the services use. Setup and the writing of the PDF are
 * done before the first reading, so they are left out of the figures.
 */
#include "bench_command.h"
#include "bench_sandbox.h"
#include "pdf_output.h"

#include "domain/services/compression_strategy_service.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <malloc.h>
#include <unistd.h>

#include <cmath>

namespace paginor::bench {

namespace {

// Resident memory now, in KiB, once the allocator has handed back what it could.
double residentKiB()
{
    ::malloc_trim(0);
    // The second field is the resident size in pages: 25,600 pages of 4,096 bytes give 102,400
    // KiB. An unreadable file gives 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1024.0 : 0;
}

// An outside PDF of `pages` A4 pages, each with a few lines of text.
void writeTextPdf(const QString &path, int pages)
{
    // Declared before the painter, so the painter is destroyed first and the PDF is complete when
    // the function returns.
    QPdfWriter writer(path);
    // At 72 dots per inch one unit is one point. The last line sits at 80 + 19 * 30 = 650, within
    // the 842 points of an A4 page.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The writer already starts on a first page; a call for page 0 would leave a blank one in
        // front.
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < 20; ++line)
            painter.drawText(60, 80 + line * 30,
                             QStringLiteral("Página %1, linha %2 do relatório").arg(page + 1).arg(line + 1));
    }
}

// One decimal is enough for per-page figures: 204.84 becomes 204.8.
double rounded(double value)
{
    return std::round(value * 10.0) / 10.0;
}

} // namespace

// paginor-bench pdf-import PAGES: an outside PDF of PAGES text pages imported into the document
// session over the real services. Reports the time, the bytes the pages themselves hold (their
// rendered picture and thumbnail) and what the import added to the resident memory, per page.
int runPdfImport(const QStringList &arguments)
{
    bool isNumber = false;
    // With a wrong number of arguments toInt() is not called and isNumber stays false, so one test
    // covers a wrong count and a non-number; the other turns away zero and negatives.
    const int pages = arguments.size() == 1 ? arguments[0].toInt(&isNumber) : 0;
    if (!isNumber || pages < 1) {
        printError(QStringLiteral("usage: paginor-bench pdf-import PAGES"));
        return 2;
    }
    // Declared before the services, so it is destroyed after them and its folder outlives their
    // use of it.
    BenchSandbox sandbox;
    if (!sandbox.isValid())
        return 2;
    const QString pdfPath = sandbox.filePath(QStringLiteral("outside.pdf"));
    writeTextPdf(pdfPath, pages);

    StorageService &storage = sandbox.storage();
    PdfService pdf;
    NoopTextRecognition recognizer;
    PdfGenerationProvider generator(std::make_unique<DocumentFilingService>(storage, storage, pdf, recognizer));
    // The function keeps a reference to the storage, which the sandbox owns and keeps until the
    // end.
    DraftSessionService drafts(sandbox.supportFolder(), [&storage] { return storage.getDocumentsPath(); });
    CompressionStrategyService compression;
    ImagePipelineService pipeline(ImagePipelineService::sharedFullSizeQueue());
    DocumentProvider session(pipeline, generator, FiledPdfReader(storage, storage), compression, drafts,
                             sandbox.preferences(), CaptureSourceCleaner::none());
    QCoro::waitFor(session.loadPreferences());
    session.setFormData(benchForm());

    const double before = residentKiB();
    const auto start = std::chrono::steady_clock::now();
    // May be fewer than the pages asked for; the averages below divide by this number and the exit
    // code compares it.
    const int added = await(session.addPagesFromPdf(pdfPath));
    const double milliseconds = millisecondsSince(start);
    // Read after the time is taken, so trimming the heap is not counted as import time.
    const double after = residentKiB();

    qint64 held = 0;
    // A page without a picture or thumbnail in memory adds nothing for it.
    for (const DocumentPage &page : session.pages())
        held += page.imageBytes().value_or(QByteArray()).size() + page.thumbnailBytes().value_or(QByteArray()).size();
    OrderedJson summary = OrderedJson::object();
    summary.insert(QStringLiteral("pages"), added);
    summary.insert(QStringLiteral("ms"), rounded(milliseconds));
    summary.insert(QStringLiteral("mean_ms"), added > 0 ? rounded(milliseconds / added) : 0.0);
    summary.insert(QStringLiteral("held_kib_per_page"), added > 0 ? rounded(double(held) / 1024.0 / added) : 0.0);
    // Growth of 2,048 KiB over 10 pages gives 204.8. The check for added pages avoids a division
    // by zero when the import brought none.
    summary.insert(QStringLiteral("resident_kib_per_page"), added > 0 ? rounded((after - before) / added) : 0.0);
    const std::optional<UiError> error = session.uiError();
    if (error)
        summary.insert(QStringLiteral("error"), error->message);
    printLine(summary);
    session.dispose();
    // A partial import still prints its figures but returns 1.
    return added == pages ? 0 : 1;
}

} // namespace paginor::bench
