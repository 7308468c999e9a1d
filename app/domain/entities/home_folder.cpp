/*
 * Reads a "SEGMENT/YEAR/MONTH" text into a folder address, and gives that address a log text and a
 * hash.
 */
#include "domain/entities/home_folder.h"

#include "core/utils/whole_number.h"

#include <QStringList>

namespace paginor {

std::optional<HomeFolder> HomeFolder::tryParse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // split keeps empty parts, so "A//B" has three and fails on its empty year.
    if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(1).isEmpty() || parts.at(2).isEmpty()) {
        return std::nullopt;
    }
    const std::optional<int> year = parseWholeNumber<int>(parts.at(1));
    if (!year) {
        return std::nullopt;
    }
    return HomeFolder{rootLabel, parts.at(0), *year, parts.at(2)};
}

QString HomeFolder::toString() const
{
    // All four texts go into one arg call, so a "%1" inside a folder name stays as it is.
    return QStringLiteral("HomeFolder(%1, %2/%3/%4)").arg(root, segment, QString::number(year), monthSegment);
}

size_t qHash(const HomeFolder &folder, size_t seed)
{
    return qHashMulti(seed, folder.root, folder.segment, folder.year, folder.monthSegment);
}

} // namespace paginor
