/*
 * Times the image jobs on one shared JPEG: a plain decode, resize and encode as the yardstick,
 * then ingest, render by filter, filter previews and corner detection. Every benchmark reaches the
 * photo through photoPath(), which makes the folder and the file on first use, so no benchmark
 * depends on another having run. UseRealTime makes the iteration count and the rates follow
 * wall-clock time, which also covers work that a job hands to other threads.
 */
#include "domain/entities/page_edits.h"
#include "driver/synthetic_photo.h"
#include "infrastructure/services/image/image_pipeline_jobs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>

#include <cstdlib>

namespace {

using paginor::CropMode;
using paginor::CropQuad;
using paginor::ImageFilter;
using paginor::ImagePipelineJobs;
using paginor::PageEdits;

// The worker bodies on a generated 4000 × 3000 photo, written once as a JPEG in a private
// temporary folder.
const QTemporaryDir &folder()
{
    // Static, so the folder outlives every benchmark; QTemporaryDir deletes it with its contents
    // at a normal exit.
    static const QTemporaryDir dir;
    return dir;
}

const QString &photoPath()
{
    static const QString path = [] {
        const QString file = QDir(folder().path()).filePath(QStringLiteral("photo.jpg"));
        // Without the photo the benchmarks would time failing reads and still report numbers, so
        // the run stops here.
        if (!cv::imwrite(QFile::encodeName(file).toStdString(), paginor::bench::syntheticPhoto(),
                         {cv::IMWRITE_JPEG_QUALITY, 92}))
            std::abort();
        return file;
    }();
    return path;
}

QJsonObject editsWith(ImageFilter filter)
{
    // Corners clockwise from the top left, as fractions: no two share an x or y, so the crop is a
    // skewed shape and not an upright rectangle.
    const CropQuad quad(QPointF(0.13, 0.1), QPointF(0.87, 0.14), QPointF(0.91, 0.92), QPointF(0.09, 0.87));
    return PageEdits(quad, quad, CropMode::automatic, 0, filter).toJson().toQJsonValue().toObject();
}

// Plain OpenCV decode, resize to 4000 and encode at 95: what the render is measured against.
void BM_Baseline(benchmark::State &state)
{
    const std::string path = QFile::encodeName(photoPath()).toStdString();
    for (auto _ : state) {
        // The same limit BM_Render passes, so the two times stay comparable.
        cv::Mat image = ImagePipelineJobs::limitSize(cv::imread(path, cv::IMREAD_COLOR), 4000);
        std::vector<uchar> bytes;
        cv::imencode(".jpg", image, bytes, {cv::IMWRITE_JPEG_QUALITY, 95});
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Ingest(benchmark::State &state)
{
    const QString output = QDir(folder().path()).filePath(QStringLiteral("originals"));
    for (auto _ : state) {
        const paginor::IngestResult result = ImagePipelineJobs::ingest(photoPath(), output);
        // Deleting the ingested file stays out of the measured time and keeps copies from piling
        // up over the iterations.
        state.PauseTiming();
        QFile::remove(result.path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Ingest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Default edits with a detected crop, by filter (0 original .. 5 grayscale).
void BM_Render(benchmark::State &state)
{
    const QJsonObject edits = editsWith(static_cast<ImageFilter>(state.range(0)));
    for (auto _ : state) {
        const paginor::RenderResult result = ImagePipelineJobs::render(photoPath(), edits, 4000);
        benchmark::DoNotOptimize(result.jpeg.constData());
    }
}
// Both ends count, so this registers six runs; the numbers are cast straight to ImageFilter and
// depend on the order of its values.
BENCHMARK(BM_Render)->ArgName("filter")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterPreviews(benchmark::State &state)
{
    const QJsonObject edits = editsWith(ImageFilter::enhance);
    for (auto _ : state) {
        const auto previews = ImagePipelineJobs::filterPreviews(photoPath(), edits);
        benchmark::DoNotOptimize(previews.size());
    }
}
BENCHMARK(BM_FilterPreviews)->Unit(benchmark::kMillisecond)->UseRealTime();

// Including the decode.
void BM_DetectCornersOfFile(benchmark::State &state)
{
    bool found = false;
    for (auto _ : state) {
        const auto quad = ImagePipelineJobs::detectCorners(photoPath());
        found = quad.has_value();
        benchmark::DoNotOptimize(quad);
    }
    // Tells whether the last pass found a quad, since a time for a failed search means something
    // else.
    state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_DetectCornersOfFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
