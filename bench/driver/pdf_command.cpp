/*
 * Takes a folder of images through the stages of document making, each stage finishing all images
 * before the next begins. A list of Prepared carries the results forward: each step reads what
 * earlier ones stored and adds its own. Rendering also builds the page list, which recognition and
 * the final PDF output use by position, so the stages cannot be reordered. The first exception
 * ends the whole run.
 */
#include "bench_command.h"
#include "pdf_output.h"
#include "ui_stall_probe.h"

#include "core/utils/background_worker.h"
#include "domain/entities/document_page.h"
#include "domain/entities/page_edits.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace paginor::bench {

namespace {

// One image on its way through the stages. The name is set at the start; ingest fills the
// original, corner detection the quad, and rendering the page.
struct Prepared
{
    QString name;
    IngestResult original;
    std::optional<CropQuad> quad;
    RenderResult page;
};

// Runs one stage over every image and prints its line; a failure names the image and ends
// the run, since a document with a page missing measures nothing.
void runStage(const QString &stage, QList<Prepared> &images, const std::function<void(Prepared &)> &step,
              UiStallProbe *probe)
{
    // The probe is told first, so that pauses are booked under this stage and not the previous
    // one.
    if (probe)
        probe->enterStage(stage);
    double total = 0;
    for (Prepared &image : images) {
        const auto start = std::chrono::steady_clock::now();
        try {
            step(image);
        } catch (const std::exception &error) {
            // Rethrown with the stage and image name, since the original message need not tell
            // which image failed.
            throw std::runtime_error(
                QStringLiteral("%1 of %2: %3").arg(stage, image.name, QString::fromUtf8(error.what())).toStdString());
        }
        // Sums the steps alone; the loop around them is not counted.
        total += millisecondsSince(start);
    }
    OrderedJson line = OrderedJson::object();
    line.insert(QStringLiteral("stage"), stage);
    line.insert(QStringLiteral("images"), int(images.size()));
    // Rounded again, because adding rounded values can bring back stray binary digits.
    line.insert(QStringLiteral("ms"), std::round(total * 1000.0) / 1000.0);
    line.insert(QStringLiteral("mean_ms"),
                images.isEmpty() ? 0.0 : std::round(total / images.size() * 1000.0) / 1000.0);
    printLine(line);
}

} // namespace

// The whole document as the program makes it from image files: ingest, corner detection,
// render with default edits (the filter and the detected crop), optional text recognition,
// and the PDF with its split. Writes OUT/NAME.pdf (or its parts); one line per stage, then
// a summary line. With --ui-stalls a 10 ms timer runs on this thread throughout and a last
// line gives the longest gap between its ticks, per stage; with --page-files the rendered
// pages reach the PDF writer as files (as restored or imported pages do), not in memory.
int runPdf(const QStringList &arguments)
{
    QStringList positional;
    QString filterName = QStringLiteral("enhance");
    bool ocr = false;
    bool cover = false;
    bool stalls = false;
    bool pageFiles = false;
    // Options may stand anywhere among the folders. A "--filter" at the very end has no value and
    // falls through to the positional arguments, so "DIR OUT --filter" counts three and ends in
    // the usage message.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--ocr"))
            ocr = true;
        else if (arguments[i] == QLatin1String("--ui-stalls"))
            stalls = true;
        else if (arguments[i] == QLatin1String("--page-files"))
            pageFiles = true;
        else if (arguments[i] == QLatin1String("--cover"))
            cover = true;
        else if (arguments[i] == QLatin1String("--filter") && i + 1 < arguments.size())
            filterName = arguments[++i];
        else
            positional << arguments[i];
    }
    if (positional.size() != 2) {
        printError(QStringLiteral("usage: paginor-bench pdf DIR OUT [--ocr] [--cover] [--filter NAME] [--ui-stalls] "
                                  "[--page-files]"));
        return 2;
    }
    const std::optional<ImageFilter> chosen = filterNamed(filterName);
    // The filter is checked first, so a mistyped name does not leave a new output folder behind.
    if (!chosen || !prepareFolders(positional[0], positional[1]))
        return 2;
    const ImageFilter filter = *chosen;
    const QDir input(positional[0]);
    const QDir output(positional[1]);
    std::unique_ptr<TextRecognitionRepository> recognizer;
    if (ocr) {
        recognizer = makeTextRecognition();
        if (!recognizer || !recognizer->isAvailable()) {
            printError(QStringLiteral("no text recognition available"));
            return 2;
        }
    }
    // Holds the ingested originals and, with --page-files, the rendered pages. It is declared
    // outside the try block so that the files last until the PDF is written.
    QTemporaryDir originals;
    if (!originals.isValid()) {
        printError(QStringLiteral("cannot make a temporary folder"));
        return 2;
    }

    QList<Prepared> images;
    for (const QString &name : imagesIn(input.path()))
        images.push_back(Prepared{name, {}, std::nullopt, {}});
    if (images.isEmpty()) {
        printError(QStringLiteral("no images in %1").arg(positional[0]));
        return 2;
    }

    std::optional<UiStallProbe> probe;
    if (stalls)
        probe.emplace();
    // Null when stalls were not asked for, which runStage() accepts. It points into the optional
    // above, which must stay in place for the whole run.
    UiStallProbe *const probed = probe ? &*probe : nullptr;
    // Starts before the first stage and is handed to generateAndSave(), while each stage keeps its
    // own clock.
    const auto start = std::chrono::steady_clock::now();
    try {
        ImagePipelineService pipeline(ImagePipelineService::sharedFullSizeQueue());
        runStage(
            QStringLiteral("ingest"), images,
            [&](Prepared &image) {
                image.original = await(pipeline.ingest(input.filePath(image.name), originals.path()));
            },
            probed);
        runStage(
            QStringLiteral("corners"), images,
            [&](Prepared &image) { image.quad = await(pipeline.detectCorners(image.original.path)); }, probed);
        QList<DocumentPage> pages;
        runStage(
            QStringLiteral("render"), images,
            [&](Prepared &image) {
                // The detected quad is passed for both quad arguments. Without one the mode is
                // full, so an image whose corners were not found still becomes a page.
                const PageEdits edits(image.quad, image.quad, image.quad ? CropMode::automatic : CropMode::full, 0,
                                      filter);
                image.page = await(pipeline.render(image.original.path, edits));
                DocumentPageOptions options;
                options.edits = edits;
                QString imagePath = image.original.path;
                if (pageFiles) {
                    // The page is appended only further down, so size() + 1 is its number: the
                    // first image gives page-1.jpg, matching the id page-1.
                    imagePath = QDir(originals.path()).filePath(QStringLiteral("page-%1.jpg").arg(pages.size() + 1));
                    // Captures the path and the bytes by value, so the background work does not
                    // depend on this step's locals.
                    const auto write = [imagePath, jpeg = image.page.jpeg] {
                        return StorageFiles::createNew(imagePath, jpeg);
                    };
                    if (!await(runInBackground(write)))
                        throw std::runtime_error("page file exists: " + imagePath.toStdString());
                } else {
                    // Only this branch attaches the bytes. With page files the page carries just
                    // the path, so its content has to be read from disk.
                    options.imageBytes = image.page.jpeg;
                }
                pages.push_back(DocumentPage(QStringLiteral("page-%1").arg(pages.size() + 1), imagePath,
                                             image.page.width, image.page.height, PageSource::gallery,
                                             QFileInfo(image.original.path).size(), image.page.jpeg.size(), options));
            },
            probed);
        std::optional<TextLayers> layers;
        if (recognizer) {
            layers.emplace();
            // Pairs images with pages by position. This holds because rendering appended exactly
            // one page per image in the same order, and a failed image would have ended the run
            // before this stage.
            int index = 0;
            runStage(
                QStringLiteral("ocr"), images,
                [&](Prepared &image) {
                    layers->insert(pages[index++].id(), await(recognizer->recognize(image.page.jpeg)));
                },
                probed);
        }

        // The layers stay empty as an optional when --ocr is absent, which differs from a set of
        // layers with no entries.
        generateAndSave(pages, cover, layers, output.path(), start, probed);
        if (probe)
            printLine(probe->report());
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}

} // namespace paginor::bench
