#pragma once

#include "core/utils/path_utils.h"

#include <QString>

namespace paginor {

// The folder a filing writes into, resolved once when the filing starts: the documents folder
// and the document's folder below it, relative ("DEPARTMENT/YEAR/MONTH", "/"-separated) and
// absolute. The store hands it out only once it lies inside the documents folder on disk.
struct FilingFolder
{
    QString documents;
    QString relative;
    QString absolute;

    QString pathOf(const QString &name) const { return PathUtils::joinLogical(absolute, name); }

    friend bool operator==(const FilingFolder &, const FilingFolder &) = default;
};

} // namespace paginor
