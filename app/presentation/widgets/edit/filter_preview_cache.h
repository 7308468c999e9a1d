#pragma once

#include "domain/entities/image_filter.h"
#include "domain/entities/page_edits.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace paginor {

class DocumentPage;
class PageImageProvider;

// One small encoded picture of a page for each filter.
using FilterPreviews = QMap<ImageFilter, QByteArray>;

// The filter pictures the edit mode view shows, kept by what they depend on: the page,
// its photo and its edits without the filter (one load gives all six filters). Loads only
// while the filter tool is shown, one load per key at a time; keeps the 24 page states
// stored last (a hit keeps its place). A failed key is tried again only after another key
// was asked for, or after the tool was chosen again.
class FilterPreviewCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 24;

    struct Key
    {
        QString pageId;
        QString imagePath;
        PageEdits edits;
        bool operator==(const Key &) const = default;
    };

    // Answers the previews of the page at an index, or none; may throw.
    using Loader = std::function<QCoro::Task<std::optional<FilterPreviews>>(int index)>;

    explicit FilterPreviewCache(QObject *parent = nullptr);
    ~FilterPreviewCache() override;

    static Key previewKey(const DocumentPage &page);
    // The kind under which a filter's picture is handed to the screens.
    static QString imageKind(ImageFilter filter);

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // Where the pictures are handed to the screens; none hands them nowhere.
    void setImageProvider(PageImageProvider *images);

    // Asks for the previews of the page shown, when needed. `page` is the page at
    // `currentIndex`, or none when the index is not a page.
    void requestPreviews(bool filtersShown, int currentIndex, const std::optional<DocumentPage> &page);
    // The tool was chosen again: the next request looks at its key afresh.
    void forgetLastKey() { lastPreviewKey_.reset(); }
    // The stored pictures for the page; an empty map after a failed load; none while
    // not loaded yet.
    std::optional<FilterPreviews> shownPreviews(const DocumentPage &page) const;
    // The same as the strip takes them: null, an empty map, or filter name -> image source.
    QVariant shownPreviewSources(const DocumentPage &page) const;
    // The view closed: answers still to come change nothing; every picture is released.
    void close();

    int size() const { return int(previews_.size()); }
    bool isLoading(const Key &key) const { return loadingPreviews_.contains(key); }
    bool hasFailed(const Key &key) const { return failedPreviews_.contains(key); }

signals:
    // After every load's answer.
    void changed();

private:
    struct Entry
    {
        Key key;
        FilterPreviews previews;
    };

    QCoro::Task<void> loadPreviews(int index, Key key);
    const Entry *find(const Key &key) const;
    void release(const QString &pageId);
    PageImageProvider *images() const;

    Loader loader_;
    QPointer<PageImageProvider> images_;
    bool closed_ = false;
    // Oldest first.
    QList<Entry> previews_;
    QList<Key> loadingPreviews_;
    QList<Key> failedPreviews_;
    std::optional<Key> lastPreviewKey_;
    // The page whose pictures the provider holds, by page id.
    mutable QMap<QString, Key> published_;
};

} // namespace paginor
