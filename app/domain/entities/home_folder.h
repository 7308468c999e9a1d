#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace paginor {

// The address of a home-browser folder that a Piedade save leads to.
struct HomeFolder
{
    static inline const QString rootLabel = QStringLiteral("Revi ve Rovadez");

    QString root = rootLabel;
    QString segment; // the first folder (the Piedade folder)
    int year = 0;
    QString monthSegment; // the month folder

    // "SEGMENT/YEAR/MONTH": three non-empty parts, the middle one an integer; else nothing.
    static std::optional<HomeFolder> tryParse(const QString &text);

    // For logs only.
    QString toString() const;

    // The root label is always the same, so it takes no part in equality.
    friend bool operator==(const HomeFolder &a, const HomeFolder &b)
    {
        return a.segment == b.segment && a.year == b.year && a.monthSegment == b.monthSegment;
    }
};

size_t qHash(const HomeFolder &folder, size_t seed = 0);

} // namespace paginor
