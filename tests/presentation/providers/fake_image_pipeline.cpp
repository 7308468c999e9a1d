/*
 * Plays the image pipeline by bookkeeping alone. Ingest writes a small file and remembers which
 * source it came from; the later calls look that source up by the file's path to decide whether to
 * fail, wait or answer with a preset value. One running serial numbers both the originals and the
 * renders, so no two share a number.
 */
#include "presentation/providers/fake_image_pipeline.h"

#include "domain/repositories/image_decode_exception.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>

namespace paginor::test {

QCoro::Task<IngestResult> FakeImagePipeline::ingest(QString sourcePath, QString outputDir)
{
    ++ingestCalls;
    if (onIngest)
        onIngest(sourcePath);
    if (failingIngests.contains(sourcePath))
        throw ImageDecodeException(sourcePath);
    QDir().mkpath(outputDir);
    const QString path = outputDir + QStringLiteral("/orig_%1.jpg").arg(++serial_);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ImageDecodeException(path);
    // The file holds only the text of its source path; what matters later is that it exists.
    file.write(sourcePath.toUtf8());
    file.close();
    sources_.insert(path, sourcePath);
    const QSize size = sizes.value(sourcePath, QSize(1000, 800));
    co_return IngestResult{path, size.width(), size.height()};
}

QCoro::Task<RenderResult> FakeImagePipeline::render(QString imagePath, PageEdits edits, int maxSide)
{
    ++renderCalls;
    renderSizes.append(maxSide);
    const QString source = sources_.value(imagePath);
    if (holdRender && holdRender(source, edits)) {
        // Shared between the list of held gates and this suspended call, so the gate lives on
        // after releaseRenders() has emptied the list.
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        held_.append(gate);
        const QFuture<void> opened = gate->future();
        co_await opened;
    }
    // Checked after the wait, so an original deleted while its render was held makes that render
    // fail.
    if (!QFile::exists(imagePath) || (failRender && failRender(source, edits)))
        throw ImageDecodeException(imagePath);
    const int serial = ++serial_;
    QByteArray jpeg;
    if (!renderJpeg.isEmpty()) {
        // Built from pointer and length to force a real copy; plain assignment would share the
        // buffer with renderJpeg.
        jpeg = QByteArray(renderJpeg.constData(), renderJpeg.size());
    } else {
        jpeg = QByteArray(renderBytes, 'j');
        // The serial, padded to eight characters, makes each render's bytes differ: serial 12 with
        // 16 bytes gives "12", six spaces and eight times j.
        jpeg.replace(0, qMin<qsizetype>(jpeg.size(), 8), QByteArray::number(serial).leftJustified(8, ' ', true));
    }
    co_return RenderResult{jpeg, QByteArray("thumb") + QByteArray::number(serial), renderSize.width(),
                           renderSize.height()};
}

QCoro::Task<std::optional<CropQuad>> FakeImagePipeline::detectCorners(QString imagePath)
{
    const QString source = sources_.value(imagePath);
    if (corners.contains(source))
        co_return corners.value(source);
    co_return std::nullopt;
}

QCoro::Task<QMap<ImageFilter, QByteArray>> FakeImagePipeline::filterPreviews(QString imagePath, PageEdits)
{
    if (!QFile::exists(imagePath))
        throw ImageDecodeException(imagePath);
    QMap<ImageFilter, QByteArray> previews;
    for (const ImageFilter filter : kImageFilters)
        previews.insert(filter, imageFilterName(filter).toUtf8());
    co_return previews;
}

QCoro::Task<double> FakeImagePipeline::detectGutter(QString imagePath, PageEdits)
{
    const QString source = sources_.value(imagePath);
    if (failingGutters.contains(source))
        throw ImageDecodeException(imagePath);
    co_return gutters.value(source, 0.5);
}

QCoro::Task<QByteArray> FakeImagePipeline::stackVertically(QList<QByteArray> jpegs)
{
    co_return jpegs.join();
}

void FakeImagePipeline::releaseRenders()
{
    // The list is emptied before any gate opens, so a render held in the meantime joins the new
    // list and not the one being walked.
    const auto held = std::exchange(held_, {});
    for (const auto &gate : held)
        gate->finish();
}

} // namespace paginor::test
