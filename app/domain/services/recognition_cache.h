#pragma once

#include "domain/entities/ocr_page.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <list>
#include <optional>
#include <utility>

namespace paginor {

// Recognised pages by render key, holding at most `capacity` of them: the least recently
// used goes first. An edit gives a page a new render key, so a stale recognition is never
// found.
class RecognitionCache
{
public:
    explicit RecognitionCache(int capacity)
        : capacity_(capacity)
    { }

    // The page of a key, which moves to the most recently used end.
    std::optional<OcrPage> find(const QString &key);
    void remember(const QString &key, const OcrPage &page);
    void clear();
    // Least recently used first.
    QStringList keys() const;

private:
    using Entries = std::list<std::pair<QString, OcrPage>>;

    int capacity_;
    Entries entries_;
    QHash<QString, Entries::iterator> index_;
};

} // namespace paginor
