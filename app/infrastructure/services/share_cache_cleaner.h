#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

namespace paginor {

// Removes the folder in which files are staged for the share sheet, left behind in the
// temporary folder by earlier shares. Nothing else in the temporary folder is touched.
class ShareCacheCleaner
{
public:
    // Gives the temporary folder; may throw, or answer an empty path when there is none.
    using FolderLookup = std::function<QString()>;

    // The staging folder's name inside the temporary folder; sharing stages its files there.
    static const QString &stagingFolderName();

    explicit ShareCacheCleaner(FolderLookup temporaryFolder);

    // Deletes the staging folder with everything in it; symbolic links inside are removed,
    // never followed. Never fails.
    QCoro::Task<void> clear() const;

    // The bound form for the settings holder.
    std::function<QCoro::Task<void>()> bound() const;

private:
    static QCoro::Task<void> clearWith(FolderLookup temporaryFolder);

    FolderLookup temporaryFolder_;
};

} // namespace paginor
