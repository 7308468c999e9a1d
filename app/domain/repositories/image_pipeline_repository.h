#pragma once

#include "domain/entities/crop_quad.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/ingest_result.h"
#include "domain/entities/page_edits.h"
#include "domain/entities/render_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace paginor {

// The pixel work on page images. Arguments are taken by value: the operations are
// coroutines and must not hold on to a caller's temporaries.
class ImagePipelineRepository
{
public:
    static constexpr int defaultMaxSide = 4000;

    virtual ~ImagePipelineRepository() = default;

    // A re-encoded copy of the source in the output folder. Fails with ImageDecodeException.
    virtual QCoro::Task<IngestResult> ingest(QString sourcePath, QString outputDir) = 0;
    virtual QCoro::Task<RenderResult> render(QString imagePath, PageEdits edits, int maxSide = defaultMaxSide) = 0;
    // The page's corners in unit coordinates of the unrotated image, or nothing.
    virtual QCoro::Task<std::optional<CropQuad>> detectCorners(QString imagePath) = 0;
    // One small JPEG preview per filter.
    virtual QCoro::Task<QMap<ImageFilter, QByteArray>> filterPreviews(QString imagePath, PageEdits edits) = 0;
    // The gutter of a book spread as a fraction (0..1) of the page width.
    virtual QCoro::Task<double> detectGutter(QString imagePath, PageEdits edits) = 0;
    // The images one below the other, as one JPEG.
    virtual QCoro::Task<QByteArray> stackVertically(QList<QByteArray> jpegs) = 0;
};

} // namespace paginor
