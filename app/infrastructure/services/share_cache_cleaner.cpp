#include "infrastructure/services/share_cache_cleaner.h"

#include "core/utils/background_worker.h"

#include <QFile>

#include <utility>

#ifdef Q_OS_UNIX
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

namespace paginor {

namespace {

#ifdef Q_OS_UNIX
// Removes `name` inside the folder open as `parentFd`. Every step goes through the already
// open folder and never follows a link, so a link swapped in mid-way cannot redirect it.
void removeEntry(int parentFd, const char *name)
{
    struct stat info;
    if (fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        unlinkat(parentFd, name, 0);
        return;
    }
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent *entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            removeEntry(dirfd(dir), entry->d_name);
    }
    closedir(dir);
    unlinkat(parentFd, name, AT_REMOVEDIR);
}
#endif

void removeStagingFolder(const QString &temporaryFolder)
{
#ifdef Q_OS_UNIX
    const int fd = open(QFile::encodeName(temporaryFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    removeEntry(fd, QFile::encodeName(ShareCacheCleaner::stagingFolderName()).constData());
    close(fd);
#else
    // remove_all removes links themselves, never what they point to.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(temporaryFolder.toStdWString())
                                    / ShareCacheCleaner::stagingFolderName().toStdWString(),
                                ignored);
#endif
}

} // namespace

const QString &ShareCacheCleaner::stagingFolderName()
{
    static const QString name = QStringLiteral("paginor_share");
    return name;
}

ShareCacheCleaner::ShareCacheCleaner(FolderLookup temporaryFolder)
    : temporaryFolder_(std::move(temporaryFolder))
{ }

QCoro::Task<void> ShareCacheCleaner::clear() const
{
    return clearWith(temporaryFolder_);
}

// The lookup is taken by value so that the task does not depend on the cleaner living on.
QCoro::Task<void> ShareCacheCleaner::clearWith(FolderLookup temporaryFolder)
{
    QString folder;
    try {
        if (temporaryFolder)
            folder = temporaryFolder();
    } catch (...) {
        co_return;
    }
    if (folder.isEmpty())
        co_return;
    const auto remove = [folder] { removeStagingFolder(folder); };
    co_await runInBackground(remove);
}

std::function<QCoro::Task<void>()> ShareCacheCleaner::bound() const
{
    return [lookup = temporaryFolder_]() { return clearWith(lookup); };
}

} // namespace paginor
