#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

namespace paginor {

// Digit-aware, case-insensitive order of paths: page2 before page10, Page2 with page2. Paths
// split on "/" and "\" on every host; the last component's extension is compared apart from
// its name. Digit runs compare by value at any length; ties fall back to the plain UTF-16
// comparison of the whole paths, so the order is total. Negative, zero or positive.
int naturalPathCompare(const QString &a, const QString &b);

// A new list of the items ordered by naturalPathCompare of their keys; items with equal keys
// keep their input order. The input is left unchanged.
template<std::ranges::input_range Range, typename KeyFn>
auto sortedByNaturalPath(const Range &items, KeyFn &&key) -> QList<std::ranges::range_value_t<Range>>
{
    using Item = std::ranges::range_value_t<Range>;
    struct Entry
    {
        qsizetype position;
        QString key;
    };
    QList<Item> source;
    QList<Entry> entries;
    for (const auto &item : items) {
        entries.append(Entry{source.size(), QString(std::invoke(key, item))});
        source.append(item);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return naturalPathCompare(a.key, b.key) < 0; });
    QList<Item> sorted;
    sorted.reserve(source.size());
    for (const Entry &entry : std::as_const(entries)) {
        sorted.append(source[entry.position]);
    }
    return sorted;
}

} // namespace paginor
