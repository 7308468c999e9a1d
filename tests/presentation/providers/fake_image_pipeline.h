#pragma once

#include "domain/repositories/image_pipeline_repository.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace paginor::test {

// An image pipeline without pixels. Ingest writes a small original into the folder it is given
// (so a vanished original fails its renders, as the real one does); every render gives fresh
// buffers. Chosen calls fail, and renders can be held until the test lets them go.
class FakeImagePipeline : public ImagePipelineRepository
{
public:
    QCoro::Task<IngestResult> ingest(QString sourcePath, QString outputDir) override;
    QCoro::Task<RenderResult> render(QString imagePath, PageEdits edits, int maxSide = defaultMaxSide) override;
    QCoro::Task<std::optional<CropQuad>> detectCorners(QString imagePath) override;
    QCoro::Task<QMap<ImageFilter, QByteArray>> filterPreviews(QString imagePath, PageEdits edits) override;
    QCoro::Task<double> detectGutter(QString imagePath, PageEdits edits) override;
    QCoro::Task<QByteArray> stackVertically(QList<QByteArray> jpegs) override;

    // The source an original was ingested from.
    QString sourceOf(const QString &originalPath) const { return sources_.value(originalPath); }
    // Lets every held render go on.
    void releaseRenders();
    int heldRenders() const { return int(held_.size()); }

    // Pixel size of the ingested original by source path (default 1000 × 800).
    QHash<QString, QSize> sizes;
    // Source paths whose ingest fails.
    QSet<QString> failingIngests;
    // Source paths whose corners are found (with this quadrilateral).
    QHash<QString, CropQuad> corners;
    // The gutter found per source path (default 0.5), and the sources whose detection fails.
    QHash<QString, double> gutters;
    QSet<QString> failingGutters;
    // Decides per render (by the original's source path and edits) to fail it or hold it.
    std::function<bool(const QString &source, const PageEdits &edits)> failRender;
    std::function<bool(const QString &source, const PageEdits &edits)> holdRender;
    // Sees each source file before it is ingested (while it still exists).
    std::function<void(const QString &source)> onIngest;
    // Bytes of every rendered page image.
    qsizetype renderBytes = 16;
    // When set, every render gives a fresh copy of this JPEG instead.
    QByteArray renderJpeg;
    // Pixel size every render reports.
    QSize renderSize{100, 140};

    int ingestCalls = 0;
    int renderCalls = 0;
    QList<int> renderSizes;

private:
    QHash<QString, QString> sources_;
    QList<std::shared_ptr<QPromise<void>>> held_;
    int serial_ = 0;
};

} // namespace paginor::test
