/*
 * Measures a document session from the import of photos to the filed PDF, and sets the import
 * against the same pipeline work done without a session. Thin wrappers stand between the session's
 * services and the real pipeline, recogniser and writer; they forward the calls and add up the
 * time of the ones that matter, which runSession then reads from their public sums. The stages
 * after the import work on the pages it left in the session, so their order is fixed. Code 2 means
 * the run could not start, 1 that it failed or came out incomplete.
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
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_service.h"
#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <exception>
#include <memory>
#include <stdexcept>

namespace paginor::bench {

namespace {

// The real pipeline, timing the calls the session makes of it.
class TimedPipeline : public ImagePipelineRepository
{
public:
    // Holds a reference only, so the inner pipeline must outlive the wrapper. The sums are never
    // reset; a pass that needs its own figures needs its own wrapper, as the bare pass and the
    // session have.
    explicit TimedPipeline(ImagePipelineRepository &inner)
        : inner_(inner)
    { }

    // The time spans the whole co_await, including any wait for a free worker inside the inner
    // call. A call that throws adds nothing to the sum.
    QCoro::Task<IngestResult> ingest(QString sourcePath, QString outputDir) override
    {
        const auto start = std::chrono::steady_clock::now();
        IngestResult result = co_await inner_.ingest(sourcePath, outputDir);
        ingestMs += millisecondsSince(start);
        co_return result;
    }
    QCoro::Task<RenderResult> render(QString imagePath, PageEdits edits, int maxSide) override
    {
        const auto start = std::chrono::steady_clock::now();
        RenderResult result = co_await inner_.render(imagePath, edits, maxSide);
        renderMs += millisecondsSince(start);
        co_return result;
    }
    // A photo without corners gives an empty result, and its time counts like any other.
    QCoro::Task<std::optional<CropQuad>> detectCorners(QString imagePath) override
    {
        const auto start = std::chrono::steady_clock::now();
        std::optional<CropQuad> result = co_await inner_.detectCorners(imagePath);
        cornersMs += millisecondsSince(start);
        co_return result;
    }
    // This call and the two below are passed straight on and left out of the sums, as no stage
    // line reports them.
    QCoro::Task<QMap<ImageFilter, QByteArray>> filterPreviews(QString imagePath, PageEdits edits) override
    {
        return inner_.filterPreviews(imagePath, edits);
    }
    QCoro::Task<double> detectGutter(QString imagePath, PageEdits edits) override
    {
        return inner_.detectGutter(imagePath, edits);
    }
    QCoro::Task<QByteArray> stackVertically(QList<QByteArray> jpegs) override { return inner_.stackVertically(jpegs); }

    // Sums of call times. When calls overlap they can exceed the wall time of the stage they
    // belong to.
    double ingestMs = 0;
    double cornersMs = 0;
    double renderMs = 0;

private:
    ImagePipelineRepository &inner_;
};

// The recogniser, summing the time of its calls (they run one at a time).
class TimedRecognition : public TextRecognitionRepository
{
public:
    explicit TimedRecognition(TextRecognitionRepository &inner)
        : inner_(inner)
    { }

    bool isAvailable() const override { return inner_.isAvailable(); }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override
    {
        const auto start = std::chrono::steady_clock::now();
        OcrPage page = co_await inner_.recognize(imageBytes);
        recognitionMs += millisecondsSince(start);
        // Raised only after the inner call has returned, so the mean printed for recognition
        // covers completed pages and not those that threw.
        ++pages;
        co_return page;
    }

    double recognitionMs = 0;
    int pages = 0;

private:
    TextRecognitionRepository &inner_;
};

// The PDF writer, timing the layout and serialising of the parts.
class TimedWriter : public PdfRepository
{
public:
    explicit TimedWriter(PdfRepository &inner)
        : inner_(inner)
    { }

    // Forwarded without timing, so writeMs stands for generatePdfWithSplit alone.
    QCoro::Task<QByteArray> generatePdf(DocumentFormData formData, bool showCover, QList<DocumentPage> pages) override
    {
        return inner_.generatePdf(formData, showCover, pages);
    }
    QCoro::Task<PdfGenerationResult> generatePdfWithSplit(DocumentFormData formData, bool showCover,
                                                          QList<DocumentPage> pages,
                                                          std::optional<TextLayers> textLayers) override
    {
        // Covers the making of the parts in memory as the caller sees it; saving them is up to the
        // caller and falls into the save_commit stage.
        const auto start = std::chrono::steady_clock::now();
        PdfGenerationResult result = co_await inner_.generatePdfWithSplit(formData, showCover, pages, textLayers);
        writeMs += millisecondsSince(start);
        co_return result;
    }
    qint64 estimateTotalSize(const QList<DocumentPage> &pages,
                             const std::optional<TextLayers> &textLayers) const override
    {
        return inner_.estimateTotalSize(pages, textLayers);
    }
    int estimatePartsCount(const QList<DocumentPage> &pages) const override { return inner_.estimatePartsCount(pages); }

    double writeMs = 0;

private:
    PdfRepository &inner_;
};

// The filed PDFs and their side files copied into `output`; their names.
QStringList copyFiled(const QStringList &paths, const QString &output)
{
    QStringList names;
    for (const QString &path : paths) {
        const QFileInfo pdf(path);
        // The side file lies beside its PDF: docs/a.pdf goes with docs/a.meta.json. Both are
        // required, since a side file that is not there makes the copy below fail and throw.
        const QString side =
            pdf.path() + u'/' + QString(pdf.fileName()).remove(QStringLiteral(".pdf")) + QStringLiteral(".meta.json");
        for (const QString &file : {path, side}) {
            const QString target = QDir(output).filePath(QFileInfo(file).fileName());
            // QFile::copy refuses to overwrite, so a target from an earlier run has to go first.
            // When there is none, remove merely returns false.
            QFile::remove(target);
            if (!QFile::copy(file, target))
                throw std::runtime_error("cannot copy " + file.toStdString() + " to " + target.toStdString());
            names.append(QFileInfo(file).fileName());
        }
    }
    return names;
}

// Peak resident memory of the process so far, in MiB.
double peakRssMiB()
{
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB: 262144 becomes 256.0. The
    // value is a high-water mark that does not fall again, so a stage can show a peak set by an
    // earlier one.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::round(double(usage.ru_maxrss) / 1024.0 * 10.0) / 10.0;
}

// The time is given as a total and per page, both to three decimals: 1500 ms over 4 pages gives a
// mean of 375. With no pages the mean is 0, which avoids a division by zero.
void printStage(const QString &stage, int pages, double milliseconds)
{
    OrderedJson line = OrderedJson::object();
    line.insert(QStringLiteral("stage"), stage);
    line.insert(QStringLiteral("pages"), pages);
    line.insert(QStringLiteral("ms"), std::round(milliseconds * 1000.0) / 1000.0);
    line.insert(QStringLiteral("mean_ms"), pages > 0 ? std::round(milliseconds / pages * 1000.0) / 1000.0 : 0.0);
    line.insert(QStringLiteral("peak_rss_mib"), peakRssMiB());
    printLine(line);
}

// The same work as an import without the session: ingest, corners and render of each photo with
// the default edits of an imported photo (the last filter, quality 85 for a 12 MP photo).
double bareImportMilliseconds(ImagePipelineRepository &pipeline, const QStringList &paths, const QString &folder,
                              ImageFilter filter)
{
    const auto start = std::chrono::steady_clock::now();
    // Each photo is finished before the next begins, so this is the purely sequential cost. The
    // original is deleted after its render, which keeps one at a time on disk and leaves the
    // folder ready for the second pass; the deletion is part of the measured time.
    for (const QString &path : paths) {
        const IngestResult original = await(pipeline.ingest(path, folder));
        const std::optional<CropQuad> quad = await(pipeline.detectCorners(original.path));
        const PageEdits edits(quad, quad, quad ? CropMode::automatic : CropMode::full, 0, filter, 0, 0, 85);
        await(pipeline.render(original.path, edits, ImagePipelineRepository::defaultMaxSide));
        QFile::remove(original.path);
    }
    return millisecondsSince(start);
}

} // namespace

// The document session over the real services in a private home: the photos of DIR imported
// as gallery pages, the pending renders awaited, the draft written. One line per stage with the
// peak resident memory so far, then a summary comparing the import with the bare pipeline work
// of the same photos (run before and after it). --import-only leaves the bare passes out (for a
// clean memory peak). With OUT the session goes on to its PDF with a cover and the real
// recogniser (stages compression, generate, recognition, write and save_commit, the rest of the
// generation: saving the parts and side files and committing them), and the filed files are
// copied to OUT.
int runSession(const QStringList &arguments)
{
    QStringList positional;
    bool importOnly = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--import-only"))
            importOnly = true;
        else
            positional << argument;
    }
    if (positional.size() != 1 && positional.size() != 2) {
        printError(QStringLiteral("usage: paginor-bench session DIR [OUT] [--import-only]"));
        return 2;
    }
    // An empty string stands for "no PDF wanted", and the later stages test for just that.
    const QString output = positional.size() == 2 ? positional[1] : QString();
    if (!output.isEmpty() && !QDir().mkpath(output)) {
        printError(QStringLiteral("cannot make ") + output);
        return 2;
    }
    const QDir input(positional[0]);
    if (!input.exists()) {
        printError(QStringLiteral("no folder ") + positional[0]);
        return 2;
    }
    QStringList paths;
    for (const QString &name : imagesIn(input.path()))
        paths.append(input.absoluteFilePath(name));
    if (paths.isEmpty()) {
        printError(QStringLiteral("no images in ") + positional[0]);
        return 2;
    }

    BenchSandbox sandbox;
    if (!sandbox.isValid())
        return 2;

    try {
        PreferencesService &preferences = sandbox.preferences();
        StorageService &storage = sandbox.storage();
        const auto supportFolder = sandbox.supportFolder();
        PdfService pdf;
        TimedWriter writer(pdf);
        NoopTextRecognition noRecognition;
        // Stays null unless a PDF is wanted, so an import-only measurement does not need tesseract
        // installed. The check comes before the import, so a machine without it stops before the
        // long work.
        std::unique_ptr<TextRecognitionRepository> tesseract;
        if (!output.isEmpty()) {
            tesseract = makeTextRecognition();
            if (!tesseract->isAvailable()) {
                printError(QStringLiteral("no tesseract to recognise the pages with"));
                return 2;
            }
        }
        // Both branches name an existing object through the base type, so the wrapper refers to
        // that object and nothing is copied. Without OUT it wraps the recogniser that does
        // nothing.
        TimedRecognition recognizer(tesseract ? *tesseract : static_cast<TextRecognitionRepository &>(noRecognition));
        // Filing receives the timed writer and recogniser, which is how the generation below fills
        // writeMs and recognitionMs.
        PdfGenerationProvider generator(std::make_unique<DocumentFilingService>(storage, storage, writer, recognizer));
        // The folder is looked up when the service calls the function, not here. It captures
        // storage by reference, and storage belongs to the sandbox declared outside this block.
        DraftSessionService drafts(supportFolder, [&storage] { return storage.getDocumentsPath(); });
        CompressionStrategyService compression;
        ImagePipelineService pipeline(ImagePipelineService::sharedFullSizeQueue());

        // Read once and used in both bare passes, so that they render with the same filter.
        const ImageFilter lastFilter = await(preferences.get(preference::lastFilter));
        double bare = 0;
        if (!importOnly) {
            // A wrapper of its own, gone after this block, so the bare calls do not leak into the
            // import figures.
            TimedPipeline timedBare(pipeline);
            bare = bareImportMilliseconds(timedBare, paths, sandbox.filePath(QStringLiteral("bare")), lastFilter);
            // The first line is the wall time of the pass. The three after it are shares of that
            // time, and the small remainder is mainly the removal of the originals.
            printStage(QStringLiteral("bare_import"), int(paths.size()), bare);
            printStage(QStringLiteral("bare_ingest"), int(paths.size()), timedBare.ingestMs);
            printStage(QStringLiteral("bare_corners"), int(paths.size()), timedBare.cornersMs);
            printStage(QStringLiteral("bare_render"), int(paths.size()), timedBare.renderMs);
        }

        TimedPipeline timed(pipeline);
        DocumentProvider session(timed, generator, FiledPdfReader(storage, storage), compression, drafts, preferences,
                                 CaptureSourceCleaner::none());
        QCoro::waitFor(session.loadPreferences());
        session.setFormData(benchForm());

        auto start = std::chrono::steady_clock::now();
        // Returns the positions of the pages that went in. There can be fewer than paths, so the
        // import means divide by this list and the exit code compares the two sizes.
        const QList<int> inserted = await(session.addPages(paths, PageSource::gallery));
        const double import = millisecondsSince(start);
        printStage(QStringLiteral("import"), int(inserted.size()), import);
        // The sums are read before the pending renders are awaited. A render that ends later is
        // therefore missing from import_render, and the rest of its time shows up in wait_renders.
        printStage(QStringLiteral("import_ingest"), int(inserted.size()), timed.ingestMs);
        printStage(QStringLiteral("import_corners"), int(inserted.size()), timed.cornersMs);
        printStage(QStringLiteral("import_render"), int(inserted.size()), timed.renderMs);

        start = std::chrono::steady_clock::now();
        QCoro::waitFor(session.waitPendingRenders());
        printStage(QStringLiteral("wait_renders"), session.pageCount(), millisecondsSince(start));

        start = std::chrono::steady_clock::now();
        // The result goes into the summary, and false makes the run end with 1 even if all else
        // succeeded.
        const bool written = await(session.flushDraft());
        printStage(QStringLiteral("draft"), session.pageCount(), millisecondsSince(start));

        std::optional<QString> generated;
        QStringList filed;
        bool lowered = false;
        if (!output.isEmpty()) {
            start = std::chrono::steady_clock::now();
            lowered = await(session.autoCompressForPdfBudget());
            // The stage name tells whether anything was lowered, so a quick "compression_none" is
            // not mistaken for fast compression.
            printStage(lowered ? QStringLiteral("compression") : QStringLiteral("compression_none"),
                       session.pageCount(), millisecondsSince(start));

            start = std::chrono::steady_clock::now();
            generated = await(session.generatePdf(false, true));
            const double generate = millisecondsSince(start);
            printStage(QStringLiteral("generate"), session.pageCount(), generate);
            printStage(QStringLiteral("recognition"), recognizer.pages, recognizer.recognitionMs);
            printStage(QStringLiteral("write"), session.pageCount(), writer.writeMs);
            // What is left of the generation once recognition and writing are taken off: 5000 ms
            // with 3000 and 800 leaves 1200. This holds only while those two run one after the
            // other. The count here is the number of files, so the mean is per file and not per
            // page.
            printStage(QStringLiteral("save_commit"), int(session.generatedPdfPaths().size()),
                       generate - recognizer.recognitionMs - writer.writeMs);
            // Without a generated PDF there is nothing to copy; the list stays empty and the exit
            // code reports the failure.
            if (generated)
                filed = copyFiled(session.generatedPdfPaths(), output);
        }

        // Once more after the import, so that a change of the machine's load during the run
        // weighs on both sides of the comparison.
        if (!importOnly) {
            // Runs on the plain pipeline, as only the total is needed this time. Passes of 900 and
            // 1100 ms give a bare time of 1000.
            const double after =
                bareImportMilliseconds(pipeline, paths, sandbox.filePath(QStringLiteral("bare")), lastFilter);
            printStage(QStringLiteral("bare_import_after"), int(paths.size()), after);
            bare = (bare + after) / 2.0;
        }

        OrderedJson summary = OrderedJson::object();
        summary.insert(QStringLiteral("summary"), true);
        summary.insert(QStringLiteral("images"), int(paths.size()));
        summary.insert(QStringLiteral("pages"), session.pageCount());
        summary.insert(QStringLiteral("draft_written"), written);
        // If no page went in, the mean is reported as 0 instead of dividing by zero.
        summary.insert(QStringLiteral("import_mean_ms"),
                       inserted.isEmpty() ? 0.0 : std::round(import / inserted.size() * 1000.0) / 1000.0);
        if (!importOnly) {
            // Dividing by paths.size() needs no guard, as an empty folder has already ended the
            // run.
            summary.insert(QStringLiteral("bare_mean_ms"), std::round(bare / paths.size() * 1000.0) / 1000.0);
            // Compares whole times: an import of 1300 ms against 1000 ms of bare work gives 1.3,
            // and the part above 1 is what the session adds. Below 1 the session gains more by
            // overlapping work than it costs.
            summary.insert(QStringLiteral("import_over_bare"),
                           bare > 0 ? std::round(import / bare * 1000.0) / 1000.0 : 0.0);
        }
        if (!output.isEmpty()) {
            summary.insert(QStringLiteral("auto_compressed"), lowered);
            summary.insert(QStringLiteral("ocr_failed_pages"), session.ocrFailedPages());
            summary.insert(QStringLiteral("files"), filed.join(QStringLiteral(", ")));
        }
        // An error held by the session is only reported here; by itself it does not change the
        // exit code.
        const std::optional<UiError> error = session.uiError();
        if (error)
            summary.insert(QStringLiteral("error"), error->message);
        summary.insert(QStringLiteral("peak_rss_mib"), peakRssMiB());
        printLine(summary);
        // Comes after the summary, which still reads the page count, failed pages and error from
        // the session.
        session.dispose();
        // Without OUT no PDF was asked for, so its absence is no failure.
        const bool generatedWhenAsked = output.isEmpty() || generated.has_value();
        return inserted.size() == paths.size() && written && generatedWhenAsked ? 0 : 1;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace paginor::bench
