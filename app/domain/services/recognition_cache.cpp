/*
 * Keeps pages in a list ordered by use, with a hash of iterators into it, so that lookup, refresh
 * and eviction need no scan.
 */
#include "domain/services/recognition_cache.h"

namespace paginor {

std::optional<OcrPage> RecognitionCache::find(const QString &key)
{
    const auto found = index_.constFind(key);
    if (found == index_.cend())
        return std::nullopt;
    // Splicing moves the node without invalidating its iterator, so the index stays correct.
    entries_.splice(entries_.end(), entries_, *found);
    return found.value()->second;
}

void RecognitionCache::remember(const QString &key, const OcrPage &page)
{
    // The old entry goes first, so a repeated key gets the new page and the newest position.
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_.erase(*found);
        index_.erase(found);
    }
    entries_.emplace_back(key, page);
    index_.insert(key, std::prev(entries_.end()));
    while (entries_.size() > std::size_t(capacity_)) {
        // The index entry must go while the front node still holds its key.
        index_.remove(entries_.front().first);
        entries_.pop_front();
    }
}

void RecognitionCache::clear()
{
    entries_.clear();
    index_.clear();
}

QStringList RecognitionCache::keys() const
{
    QStringList keys;
    for (const auto &entry : entries_)
        keys.append(entry.first);
    return keys;
}

} // namespace paginor
