#pragma once

#include <QString>

#include <functional>

namespace paginor {

// The documents folder "Paginor" inside its parent folder: moved from the program's earlier
// name "TVLScan" when only that one exists, created when missing. Synchronous; runs inside a
// background worker. Failures throw FileSystemException.
class DocumentsFolder
{
public:
    DocumentsFolder() = delete;

    static const QString &name();
    static const QString &legacyName();
    // Where a copy of the legacy folder is assembled before it takes the documents folder's name.
    static const QString &stagingName();

    // Renames a folder without replacing anything; answers 0 or the errno of the failure.
    using RenameFolder = std::function<int(const QString &from, const QString &to)>;

    // The documents folder's path, which exists on return.
    static QString ensure(const QString &parent);
    // The same with the folder rename replaced (tests make it fail to reach the copy).
    static QString ensure(const QString &parent, const RenameFolder &rename);
};

} // namespace paginor
