#pragma once

#include <QStringList>

namespace paginor {

// The importable files found in a chosen folder: absolute paths in the natural order of their
// place in the folder; never empty.
struct FolderScan
{
    QStringList paths;

    friend bool operator==(const FolderScan &, const FolderScan &) = default;
};

} // namespace paginor
