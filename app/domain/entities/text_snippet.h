#pragma once

#include <QString>

#include <optional>

namespace paginor {

// A content-search hit: a short context around the query inside a document's stored text,
// found without regard to case or accents, with the query's range inside the snippet.
struct TextSnippet
{
    // The search form of one document's text: `flat` has every run of white space turned
    // into one space and is trimmed; `folded` is `flat` folded, position for position.
    struct Index
    {
        QString flat;
        QString folded;

        static Index fromText(const QString &text);
    };

    QString text;
    int matchStart = 0; // included
    int matchEnd = 0; // excluded

    // The first hit of the query (trimmed, white space collapsed, folded; at least three
    // code units) in the index, or nothing.
    static std::optional<TextSnippet> findIn(const Index &index, const QString &query);

    // Capitals without accents, one code unit for each code unit of the input ("Ação" to "ACAO").
    static QString _fold(const QString &text);

    friend bool operator==(const TextSnippet &, const TextSnippet &) = default;
};

} // namespace paginor
