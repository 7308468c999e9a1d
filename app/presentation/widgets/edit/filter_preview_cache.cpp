/*
 * Loads filter pictures through a callback, stores them by page state and hands them to an image
 * provider when the strip reads them. A request marks its key as loading and starts a coroutine,
 * whose answer ends up among the stored or the failed keys before changed is emitted. Storing and
 * publishing are separate: published_ records which page state the provider holds for a page id,
 * and outdated pictures are released through it.
 */
#include "presentation/widgets/edit/filter_preview_cache.h"

#include "domain/entities/document_page.h"
#include "presentation/providers/page_image_provider.h"

#include <QVariantMap>

namespace paginor {

FilterPreviewCache::FilterPreviewCache(QObject *parent)
    : QObject(parent)
{ }

FilterPreviewCache::~FilterPreviewCache()
{
    close();
}

FilterPreviewCache::Key FilterPreviewCache::previewKey(const DocumentPage &page)
{
    // With the filter set to original, page states that differ in the filter alone are equal:
    // going from enhance to grayscale finds the stored entry, while another photo path loads anew.
    return Key{page.id(), page.imagePath(), page.edits().copyWith({.filter = ImageFilter::original})};
}

QString FilterPreviewCache::imageKind(ImageFilter filter)
{
    return QStringLiteral("preview-") + imageFilterName(filter);
}

void FilterPreviewCache::setImageProvider(PageImageProvider *images)
{
    // Released while images_ still points at the old provider, or the pictures would stay there.
    // keys() is a copy, so release can remove entries during the loop.
    for (const QString &pageId : published_.keys())
        release(pageId);
    images_ = images;
}

void FilterPreviewCache::requestPreviews(bool filtersShown, int currentIndex, const std::optional<DocumentPage> &page)
{
    if (closed_ || !filtersShown || currentIndex < 0 || !page)
        return;
    const Key key = previewKey(*page);
    // Keeps a key that just failed from being loaded again by repeated calls for the same page
    // state.
    if (lastPreviewKey_ == key)
        return;
    lastPreviewKey_ = key;
    if (find(key))
        return;
    if (loadingPreviews_.contains(key))
        return;
    failedPreviews_.removeAll(key);
    // Marked before the call: the coroutine starts at once and may finish, and unmark the key,
    // before it returns.
    loadingPreviews_.append(key);
    loadPreviews(currentIndex, key);
}

std::optional<FilterPreviews> FilterPreviewCache::shownPreviews(const DocumentPage &page) const
{
    const Key key = previewKey(page);
    if (const Entry *entry = find(key))
        return entry->previews;
    if (failedPreviews_.contains(key))
        return FilterPreviews{};
    return std::nullopt;
}

QVariant FilterPreviewCache::shownPreviewSources(const DocumentPage &page) const
{
    const std::optional<FilterPreviews> previews = shownPreviews(page);
    if (!previews)
        return QVariant::fromValue(nullptr);
    QVariantMap sources;
    PageImageProvider *provider = images();
    if (!provider || previews->isEmpty())
        return sources;
    const Key key = previewKey(page);
    // Pictures of an earlier state go first, so a filter missing from the new map leaves no old
    // picture behind.
    if (published_.contains(page.id()) && !(published_.value(page.id()) == key))
        const_cast<FilterPreviewCache *>(this)->release(page.id());
    for (auto it = previews->cbegin(); it != previews->cend(); ++it) {
        provider->setBytes(page.id(), imageKind(it.key()), it.value());
        sources.insert(imageFilterName(it.key()), provider->source(page.id(), imageKind(it.key())));
    }
    published_.insert(page.id(), key);
    return sources;
}

void FilterPreviewCache::close()
{
    closed_ = true;
    for (const QString &pageId : published_.keys())
        release(pageId);
    previews_.clear();
    loadingPreviews_.clear();
    failedPreviews_.clear();
    lastPreviewKey_.reset();
}

// The key is a copy because the caller's own is gone once the coroutine is suspended. No loader, a
// throw and an empty answer all count as a failure.
QCoro::Task<void> FilterPreviewCache::loadPreviews(int index, Key key)
{
    QPointer<FilterPreviewCache> self(this);
    std::optional<FilterPreviews> answer;
    try {
        if (loader_) {
            QCoro::Task<std::optional<FilterPreviews>> loaded = loader_(index);
            answer = co_await std::move(loaded);
        }
    } catch (...) {
        answer.reset();
    }
    // The cache may have been destroyed or closed during the wait; self is tested first because
    // closed_ cannot be read after destruction.
    if (!self || closed_)
        co_return;
    loadingPreviews_.removeAll(key);
    if (!answer) {
        if (!failedPreviews_.contains(key))
            failedPreviews_.append(key);
    } else {
        previews_.removeIf([&key](const Entry &entry) { return entry.key == key; });
        previews_.append(Entry{key, std::move(*answer)});
        while (previews_.size() > kCapacity) {
            // With 24 entries kept, storing a 25th drops the first. Its page may by now be
            // published under a newer key, whose pictures must stay, hence the comparison.
            const Entry dropped = previews_.takeFirst();
            if (published_.contains(dropped.key.pageId) && published_.value(dropped.key.pageId) == dropped.key)
                release(dropped.key.pageId);
        }
    }
    emit changed();
}

const FilterPreviewCache::Entry *FilterPreviewCache::find(const Key &key) const
{
    for (const Entry &entry : previews_) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

void FilterPreviewCache::release(const QString &pageId)
{
    published_.remove(pageId);
    PageImageProvider *provider = images();
    if (!provider)
        return;
    for (const ImageFilter filter : kImageFilters)
        provider->remove(pageId, imageKind(filter));
}

PageImageProvider *FilterPreviewCache::images() const
{
    return images_.data();
}

} // namespace paginor
