#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QQuickAsyncImageProvider>
#include <QString>

#include <memory>

namespace paginor {

// Serves page pictures to the screens as "image://pages/<id>/<kind>?rev=N", decoded in a
// worker at the size the view asks for, so thumbnails never hold full-size pixels.
//
// The UI thread hands over the encoded bytes of each picture (`setBytes`); workers decode
// only these copies, never the document itself. The revision in the URL changes whenever
// a picture's bytes change, so a view given the new source never shows a cached old one.
// Revisions only grow (also across `remove`), so a URL never names two pictures.
class PageImageProvider : public QQuickAsyncImageProvider
{
public:
    PageImageProvider();
    ~PageImageProvider() override;

    // UI thread. Stores the picture `kind` (such as "image" or "thumbnail") of page `id`;
    // raises its revision only when the bytes differ from the stored ones.
    void setBytes(const QString &id, const QString &kind, const QByteArray &bytes);
    // 0 for a picture never stored (or removed).
    int revision(const QString &id, const QString &kind) const;
    // "image://pages/<id>/<kind>?rev=N", or empty for a picture not stored.
    QString source(const QString &id, const QString &kind) const;
    // Every picture of the page.
    void remove(const QString &id);
    void remove(const QString &id, const QString &kind);
    void clear();

    // A second provider over the same pictures, for a QML engine to own (an engine deletes
    // its providers): pictures set on either are served by both.
    PageImageProvider *sharingProvider() const;

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // The store shared with the decoding workers and with sharing providers.
    struct Store
    {
        struct Entry
        {
            QByteArray bytes;
            int revision = 0;
        };
        mutable QMutex mutex;
        // Page id, then kind.
        QHash<QString, QHash<QString, Entry>> pages;
        int lastRevision = 0;
    };

private:
    explicit PageImageProvider(std::shared_ptr<Store> store);

    std::shared_ptr<Store> store_;
};

} // namespace paginor
