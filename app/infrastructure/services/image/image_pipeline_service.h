#pragma once

#include "core/utils/serial_task_queue.h"
#include "domain/repositories/image_pipeline_repository.h"

#include <QByteArray>

#include <opencv2/core.hpp>

namespace paginor {

// All the pixel work of the system, on OpenCV in one-shot background workers that take and
// answer plain data. Ingest, render and stacking are full-size jobs and wait their turn on
// the queue; previews, corner and gutter detection run at once beside them. A failure in a
// worker reaches the caller with its own type.
class ImagePipelineService final : public ImagePipelineRepository
{
public:
    // The queue is shared, not owned; it must outlive the service.
    explicit ImagePipelineService(SerialTaskQueue &queue);

    // The one queue of every full-size image job of the process, made at first use.
    static SerialTaskQueue &sharedFullSizeQueue();

    // Longest side at most 4000 px, re-encoded as "orig_" + microseconds + ".jpg" at quality
    // 95 in outputDir (made when missing).
    QCoro::Task<IngestResult> ingest(QString sourcePath, QString outputDir) override;
    // Rotation, crop, filter, brightness and contrast, then at most maxSide px; the thumbnail
    // at most 300 px at quality 70.
    QCoro::Task<RenderResult> render(QString imagePath, PageEdits edits, int maxSide = defaultMaxSide) override;
    QCoro::Task<std::optional<CropQuad>> detectCorners(QString imagePath) override;
    // Six previews of at most 200 px at quality 75, under the page's rotation, crop,
    // brightness and contrast.
    QCoro::Task<QMap<ImageFilter, QByteArray>> filterPreviews(QString imagePath, PageEdits edits) override;
    QCoro::Task<double> detectGutter(QString imagePath, PageEdits edits) override;
    // Narrowed to the smallest width, top to bottom in list order, at quality 90.
    QCoro::Task<QByteArray> stackVertically(QList<QByteArray> jpegs) override;

    // For other workers (text-recognition preparation): synchronous, in the calling worker.
    static cv::Mat limitSize(const cv::Mat &image, int maxSide);
    static QByteArray encodeJpg(const cv::Mat &image, int quality);

private:
    SerialTaskQueue &queue_;
};

} // namespace paginor
