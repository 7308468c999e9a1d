#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace paginor {

enum class PageRangeError { empty, format, outOfRange, reversed };

// Pages 0-based. On an error both lists are empty and `message` holds the user's text.
struct PageRangeResult
{
    QList<int> pages;
    QList<QList<int>> groups;
    std::optional<PageRangeError> error;
    std::optional<QString> message;

    bool isValid() const { return !error.has_value(); }
    bool operator==(const PageRangeResult &) const = default;
};

// Page selections as the user types them ("1, 3-5, 7": numbered from 1) and back.
class PageRangeParser
{
public:
    PageRangeParser() = delete;

    // One group per comma-separated item, in typing order; `pages` stays empty.
    static PageRangeResult groups(const QString &text, int pageCount);
    // The groups plus their union in `pages`, ascending, each page once.
    static PageRangeResult parse(const QString &text, int pageCount);
    // Consecutive groups of `n` pages covering the document, the last one possibly shorter.
    // Throws std::invalid_argument when n < 1.
    static QList<QList<int>> everyN(int pageCount, int n);
    // 0-based indices back to text: runs of consecutive pages as "first-last", joined by ", ".
    static QString format(const QList<int> &indices);
};

} // namespace paginor
