/*
 * Each coroutine copies its arguments into a lambda and hands the matching static job to a
 * background worker, so the job touches no state of the service. Page edits are turned into JSON
 * when the method is called, which means a job sees the edits as they stood then, even if it waits
 * in the queue.
 */
#include "infrastructure/services/image/image_pipeline_service.h"

#include "core/utils/background_worker.h"
#include "infrastructure/services/image/buffer_recycling_scope.h"
#include "infrastructure/services/image/image_pipeline_jobs.h"

#include <QJsonObject>

namespace paginor {

namespace {

// The edits cross into the worker as their JSON map and are rebuilt there.
QJsonObject editsMap(const PageEdits &edits)
{
    // QJsonValue::toObject answers an empty object when the value is not an object; it does not
    // throw.
    return edits.toJson().toQJsonValue().toObject();
}

} // namespace

ImagePipelineService::ImagePipelineService(SerialTaskQueue &queue)
    : queue_(queue)
{
    // Before any worker makes a matrix.
    BufferRecyclingScope::installAllocator();
}

SerialTaskQueue &ImagePipelineService::sharedFullSizeQueue()
{
    // Initialisation of a local static is thread-safe, so concurrent first callers get the same
    // queue.
    static SerialTaskQueue queue;
    return queue;
}

QCoro::Task<IngestResult> ImagePipelineService::ingest(QString sourcePath, QString outputDir)
{
    // The worker is started inside the queued function, not before it; calling runInBackground
    // outside would start the job without waiting for its turn. Both lambdas copy the strings, so
    // neither relies on this call's parameters.
    return queue_.run([sourcePath, outputDir] {
        return runInBackground([sourcePath, outputDir] { return ImagePipelineJobs::ingest(sourcePath, outputDir); });
    });
}

QCoro::Task<RenderResult> ImagePipelineService::render(QString imagePath, PageEdits edits, int maxSide)
{
    return queue_.run([imagePath, edits = editsMap(edits), maxSide] {
        return runInBackground(
            [imagePath, edits, maxSide] { return ImagePipelineJobs::render(imagePath, edits, maxSide); });
    });
}

QCoro::Task<std::optional<CropQuad>> ImagePipelineService::detectCorners(QString imagePath)
{
    return runInBackground([imagePath] { return ImagePipelineJobs::detectCorners(imagePath); });
}

QCoro::Task<QMap<ImageFilter, QByteArray>> ImagePipelineService::filterPreviews(QString imagePath, PageEdits edits)
{
    return runInBackground(
        [imagePath, edits = editsMap(edits)] { return ImagePipelineJobs::filterPreviews(imagePath, edits); });
}

QCoro::Task<double> ImagePipelineService::detectGutter(QString imagePath, PageEdits edits)
{
    return runInBackground(
        [imagePath, edits = editsMap(edits)] { return ImagePipelineJobs::detectGutter(imagePath, edits); });
}

QCoro::Task<QByteArray> ImagePipelineService::stackVertically(QList<QByteArray> jpegs)
{
    return queue_.run(
        [jpegs] { return runInBackground([jpegs] { return ImagePipelineJobs::stackVertically(jpegs); }); });
}

cv::Mat ImagePipelineService::limitSize(const cv::Mat &image, int maxSide)
{
    // Runs on the calling thread, without queue or worker.
    return ImagePipelineJobs::limitSize(image, maxSide);
}

QByteArray ImagePipelineService::encodeJpg(const cv::Mat &image, int quality)
{
    return ImagePipelineJobs::encodeJpg(image, quality);
}

} // namespace paginor
