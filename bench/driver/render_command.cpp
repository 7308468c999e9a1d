/*
 * Times the image pipeline file by file and compares its render with a plain decode, resize and
 * encode. runRender takes each image through baseline, ingest, corner detection, render and
 * previews in that order, because the later steps need the stored original and the corners found
 * before them. Each image has its own try block, so a bad file costs its own result and the run
 * goes on. The process ends with 1 if an image failed and with 2 if the arguments or folders
 * cannot be used.
 */
#include "bench_command.h"
#include "bench_images.h"

#include "domain/entities/page_edits.h"
#include "infrastructure/services/image/image_pipeline_jobs.h"
#include "infrastructure/services/image/image_pipeline_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "infrastructure/services/image/image_codecs.h"

#include <exception>
#include <map>

namespace paginor::bench {

namespace {

// What the pipeline is measured against: plain OpenCV decode, resize to a longest side of
// 4000 and encode at quality 95, of the same file.
double baselineMilliseconds(const QString &path)
{
    // The clock starts before the file is read, so disk time is part of the baseline. The encoded
    // bytes are dropped, since only the time matters.
    const auto start = std::chrono::steady_clock::now();
    cv::Mat image = readImage(path);
    // An empty image means the file could not be decoded. The throw lands in the per-image handler
    // of runRender and marks this one file as failed.
    if (image.empty())
        throw std::runtime_error("baseline: cannot decode");
    image = ImagePipelineService::limitSize(image, 4000);
    std::vector<uchar> bytes;
    ImageCodecs::encode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, 95});
    return millisecondsSince(start);
}

} // namespace

// Per image: the baseline, then as a page import does it: ingest, corner detection on the
// original, the render with default edits (the given filter and the detected crop), and the
// six filter previews. Writes OUT/NAME.jpg; one line per image, then a summary line.
int runRender(const QStringList &arguments)
{
    QStringList positional;
    QString filterName = QStringLiteral("enhance");
    for (int i = 0; i < arguments.size(); ++i) {
        // Without a value after it, --filter is taken as a positional argument, and "DIR OUT
        // --filter" then fails the count below.
        if (arguments[i] == QLatin1String("--filter") && i + 1 < arguments.size())
            filterName = arguments[++i];
        else
            positional << arguments[i];
    }
    if (positional.size() != 2) {
        printError(QStringLiteral("usage: paginor-bench render DIR OUT [--filter NAME]"));
        return 2;
    }
    const std::optional<ImageFilter> chosen = filterNamed(filterName);
    // The filter is checked first and the || stops there, so an unknown name does not reach
    // prepareFolders.
    if (!chosen || !prepareFolders(positional[0], positional[1]))
        return 2;
    const ImageFilter filter = *chosen;
    const QDir input(positional[0]);
    const QDir output(positional[1]);
    // The folder deletes itself with its contents when the function returns, which also clears the
    // originals of images that failed before their own removal.
    QTemporaryDir originals;
    if (!originals.isValid()) {
        printError(QStringLiteral("cannot make a temporary folder"));
        return 2;
    }

    ImagePipelineService service(ImagePipelineService::sharedFullSizeQueue());
    // These names serve as keys of both maps and as fields of the output, and the code below picks
    // them by position, so a new stage belongs at the end.
    const QStringList stages{QStringLiteral("baseline_ms"), QStringLiteral("ingest_ms"), QStringLiteral("corners_ms"),
                             QStringLiteral("render_ms"), QStringLiteral("previews_ms")};
    std::map<QString, double> totals;
    int images = 0;
    int failures = 0;
    for (const QString &name : imagesIn(input.path())) {
        const QString path = input.filePath(name);
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("file"), name);
        std::map<QString, double> times;
        try {
            times[stages[0]] = baselineMilliseconds(path);

            auto start = std::chrono::steady_clock::now();
            const IngestResult original = await(service.ingest(path, originals.path()));
            times[stages[1]] = millisecondsSince(start);

            start = std::chrono::steady_clock::now();
            const std::optional<CropQuad> quad = await(service.detectCorners(original.path));
            times[stages[2]] = millisecondsSince(start);

            // Without detected corners both quads are empty and the mode is full, so the render
            // still has valid edits to work from.
            const PageEdits edits(quad, quad, quad ? CropMode::automatic : CropMode::full, 0, filter);
            start = std::chrono::steady_clock::now();
            const RenderResult page = await(service.render(original.path, edits));
            times[stages[3]] = millisecondsSince(start);

            start = std::chrono::steady_clock::now();
            // The previews themselves are not used; the call is awaited for its time alone, with
            // the same edits as the render.
            await(service.filterPreviews(original.path, edits));
            times[stages[4]] = millisecondsSince(start);

            // Only the last suffix is replaced: a.b.png is written as a.b.jpg.
            QFile file(output.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".jpg")));
            if (!file.open(QIODevice::WriteOnly) || file.write(page.jpeg) != page.jpeg.size())
                throw std::runtime_error("cannot write the rendered page");
            QFile::remove(original.path);

            line.insert(QStringLiteral("width"), original.width);
            line.insert(QStringLiteral("height"), original.height);
            line.insert(QStringLiteral("crop"), quad.has_value());
            // The totals grow only here, once every step has succeeded, so an image that fails
            // halfway adds nothing and the means below can divide by the count of successes.
            for (const QString &stage : stages) {
                line.insert(stage, times[stage]);
                totals[stage] += times[stage];
            }
            line.insert(QStringLiteral("render_over_baseline"),
                        std::round(times[stages[3]] / times[stages[0]] * 1000.0) / 1000.0);
            ++images;
        } catch (const std::exception &error) {
            ++failures;
            line.insert(QStringLiteral("error"), QString::fromUtf8(error.what()));
        }
        printLine(line);
    }

    OrderedJson summary = OrderedJson::object();
    summary.insert(QStringLiteral("summary"), true);
    summary.insert(QStringLiteral("filter"), filterName);
    summary.insert(QStringLiteral("images"), images);
    summary.insert(QStringLiteral("failed"), failures);
    for (const QString &stage : stages) {
        // Turns render_ms into render_mean_ms, and the other stages likewise.
        const QString mean = QString(stage).replace(QStringLiteral("_ms"), QStringLiteral("_mean_ms"));
        summary.insert(mean, images > 0 ? std::round(totals[stage] / images * 1000.0) / 1000.0 : 0.0);
    }
    // A ratio of sums, so slow images weigh more. Baselines of 100 and 300 ms with renders of 200
    // and 300 ms give 500 / 400 = 1.25, where the mean of the single ratios would be 1.5.
    summary.insert(QStringLiteral("render_over_baseline"),
                   totals[stages[0]] > 0 ? std::round(totals[stages[3]] / totals[stages[0]] * 1000.0) / 1000.0 : 0.0);
    printLine(summary);
    return failures == 0 ? 0 : 1;
}

} // namespace paginor::bench
