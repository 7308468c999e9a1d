#include "page_image_provider.h"

#include "presentation/providers/reduced_jpeg_decoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMutexLocker>
#include <QQuickTextureFactory>
#include <QRunnable>
#include <QThreadPool>
#include <QUrl>

#include <optional>

namespace paginor {

namespace {

constexpr char kSourcePrefix[] = "image://pages/";

// Page ids and kinds travel percent-encoded, so neither can break the URL apart.
QString encoded(const QString &part)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(part));
}

struct PictureKey
{
    QString id;
    QString kind;
};

// "<id>/<kind>?rev=N" as the engine hands it over; the revision only defeats caches.
std::optional<PictureKey> parseRequest(const QString &request)
{
    const QString path = request.section(QLatin1Char('?'), 0, 0);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == path.size() - 1)
        return std::nullopt;
    return PictureKey{QUrl::fromPercentEncoding(path.left(slash).toUtf8()),
                      QUrl::fromPercentEncoding(path.mid(slash + 1).toUtf8())};
}

// The decoded size: within the requested box (a side of 0 follows the other) keeping the
// aspect ratio, never larger than the picture itself.
QSize scaledSize(const QSize &original, const QSize &requested)
{
    if (!original.isValid() || (requested.width() <= 0 && requested.height() <= 0))
        return original;
    QSize box = requested;
    if (box.width() <= 0)
        box.setWidth(original.width());
    if (box.height() <= 0)
        box.setHeight(original.height());
    if (original.width() <= box.width() && original.height() <= box.height())
        return original;
    return original.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

struct Decoded
{
    QImage image;
    QString error;
};

Decoded decode(const QByteArray &bytes, const QSize &requested)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = scaledSize(reader.size(), requested);
    if (size.isValid() && size != reader.size() && reader.format() == "jpeg") {
        QImage reduced = ReducedJpegDecoder::decode(bytes, size);
        if (!reduced.isNull())
            return {std::move(reduced), QString()};
    }
    if (size.isValid() && size != reader.size())
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), QStringLiteral("Imagem ilegível: %1").arg(reader.errorString())};
    return {std::move(image), QString()};
}

// Runs in the pool: takes the picture's bytes under the lock, decodes them outside it.
class DecodeJob
    : public QObject
    , public QRunnable
{
    Q_OBJECT

public:
    DecodeJob(std::shared_ptr<PageImageProvider::Store> store, QString request, QSize requestedSize)
        : store_(std::move(store))
        , request_(std::move(request))
        , requestedSize_(requestedSize)
    { }

    void run() override
    {
        const std::optional<PictureKey> key = parseRequest(request_);
        std::optional<QByteArray> bytes;
        if (key) {
            QMutexLocker lock(&store_->mutex);
            const auto page = store_->pages.constFind(key->id);
            if (page != store_->pages.cend()) {
                const auto entry = page->constFind(key->kind);
                if (entry != page->cend())
                    bytes = entry->bytes;
            }
        }
        if (!bytes) {
            emit done(QImage(), QStringLiteral("Imagem desconhecida: %1").arg(request_));
            return;
        }
        Decoded decoded = decode(*bytes, requestedSize_);
        emit done(decoded.image, decoded.error);
    }

signals:
    void done(const QImage &image, const QString &error);

private:
    std::shared_ptr<PageImageProvider::Store> store_;
    QString request_;
    QSize requestedSize_;
};

// The decoding workers. Not the global pool: Qt's smooth scaling spreads a large picture over
// the global pool's threads, except when it is called from one of them, where it runs on one
// core; and decodes neither wait behind the pipeline's workers nor hold them up.
Q_GLOBAL_STATIC(QThreadPool, decodingPool)

class PageImageResponse : public QQuickImageResponse
{
public:
    PageImageResponse(std::shared_ptr<PageImageProvider::Store> store, const QString &request,
                      const QSize &requestedSize)
    {
        auto *job = new DecodeJob(std::move(store), request, requestedSize);
        // Queued to this response's thread; dropped if the response is gone by then.
        connect(job, &DecodeJob::done, this, [this](const QImage &image, const QString &error) {
            image_ = image;
            error_ = error;
            emit finished();
        });
        decodingPool()->start(job);
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return image_.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(image_);
    }

    QString errorString() const override { return error_; }

private:
    QImage image_;
    QString error_;
};

} // namespace

PageImageProvider::PageImageProvider()
    : PageImageProvider(std::make_shared<Store>())
{ }

PageImageProvider::PageImageProvider(std::shared_ptr<Store> store)
    : store_(std::move(store))
{ }

PageImageProvider::~PageImageProvider() = default;

void PageImageProvider::setBytes(const QString &id, const QString &kind, const QByteArray &bytes)
{
    QMutexLocker lock(&store_->mutex);
    Store::Entry &entry = store_->pages[id][kind];
    // Shared data compares in constant time; otherwise the contents decide.
    const bool same = entry.revision > 0 && entry.bytes.size() == bytes.size()
        && (entry.bytes.constData() == bytes.constData() || entry.bytes == bytes);
    if (same)
        return;
    entry.bytes = bytes;
    entry.revision = ++store_->lastRevision;
}

int PageImageProvider::revision(const QString &id, const QString &kind) const
{
    QMutexLocker lock(&store_->mutex);
    const auto page = store_->pages.constFind(id);
    if (page == store_->pages.cend())
        return 0;
    const auto entry = page->constFind(kind);
    return entry == page->cend() ? 0 : entry->revision;
}

QString PageImageProvider::source(const QString &id, const QString &kind) const
{
    const int rev = revision(id, kind);
    if (rev == 0)
        return QString();
    return QLatin1String(kSourcePrefix) + encoded(id) + QLatin1Char('/') + encoded(kind) + QStringLiteral("?rev=")
        + QString::number(rev);
}

void PageImageProvider::remove(const QString &id)
{
    QMutexLocker lock(&store_->mutex);
    store_->pages.remove(id);
}

void PageImageProvider::remove(const QString &id, const QString &kind)
{
    QMutexLocker lock(&store_->mutex);
    const auto page = store_->pages.find(id);
    if (page == store_->pages.end())
        return;
    page->remove(kind);
    if (page->isEmpty())
        store_->pages.erase(page);
}

void PageImageProvider::clear()
{
    QMutexLocker lock(&store_->mutex);
    store_->pages.clear();
}

PageImageProvider *PageImageProvider::sharingProvider() const
{
    return new PageImageProvider(store_);
}

QQuickImageResponse *PageImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    return new PageImageResponse(store_, id, requestedSize);
}

} // namespace paginor

#include "page_image_provider.moc"
