#pragma once

#include <QString>

namespace paginor {

// An ingested original: the path of the re-encoded copy and its pixel size.
struct IngestResult
{
    QString path;
    int width = 0;
    int height = 0;

    friend bool operator==(const IngestResult &, const IngestResult &) = default;
};

} // namespace paginor
