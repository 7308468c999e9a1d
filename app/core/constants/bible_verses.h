#pragma once

#include <QString>

#include <vector>

namespace paginor {

// One short verse shown on the PDF cover and on the splash screen.
struct BibleVerse
{
    QString text; // the verse in Portuguese
    QString reference; // book, chapter and verse, e.g. "Salmos 23:1"

    bool operator==(const BibleVerse &) const = default;
};

// The built-in list of cover verses and the random pick from it.
class BibleVerses
{
public:
    static const std::vector<BibleVerse> &all();

    // One entry drawn uniformly; every call is an independent draw (repeats may happen).
    // Safe to call from a background worker.
    static const BibleVerse &random();
};

} // namespace paginor
