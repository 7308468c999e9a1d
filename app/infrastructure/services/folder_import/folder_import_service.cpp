/*
 * Turns a chosen folder into a list of importable file paths. scan makes one Walk and hands it by
 * pointer to collect, which lists a folder in the background, filters its entries and calls itself
 * for sub-folders, adding to the same Walk. After the whole tree is done, scan sorts what was
 * gathered by relative key and keeps the absolute paths. Listing has a POSIX and a Qt
 * implementation that give the same Listing, and low-level listing errors are turned into import
 * errors or skipped folders in collect.
 */
#include "infrastructure/services/folder_import/folder_import_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/natural_order.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/folder_import_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paginor {

struct FolderImportService::Walk
{
    QStringList extensions;
    QList<Entry> entries;
    QSet<QString> visitedFolders; // identities of the folders entered, so no folder is walked twice
};

namespace {

// The kind `other` covers links, special files and entries whose details cannot be read; collect
// passes over them.
enum class EntryKind { folder, file, other };

struct ListedEntry
{
    QString name;
    EntryKind kind;
    QString identity; // of a folder
};

struct Listing
{
    QString identity;
    QList<ListedEntry> entries;
};

#ifdef Q_OS_UNIX
// Device and inode together name a folder whatever path leads to it, for example "2049:131"; an
// inode number alone can repeat on another device.
QString identityOf(const struct stat &info)
{
    return QString::number(info.st_dev) + QLatin1Char(':') + QString::number(info.st_ino);
}

// The direct entries of a folder, all at once, none of them followed when it is a link. The
// chosen folder itself may be reached through a link; a sub-folder may not.
Listing listFolder(const QString &folder, bool followLink)
{
    // With O_NOFOLLOW the open fails if the last part of the path is a link, so a sub-folder
    // replaced by a link after its parent was listed is still not entered.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = open(QFile::encodeName(folder).constData(), flags);
    if (fd < 0) {
        throw FileSystemException(QStringLiteral("cannot list the folder"), folder, errno);
    }
    Listing listing;
    struct stat info
    { };
    // A failed fstat is tolerated: the identity stays empty and collect then leaves this folder
    // out of the visited set.
    if (fstat(fd, &info) == 0) {
        listing.identity = identityOf(info);
    }
    // On success the stream owns the descriptor and closedir closes it; after a failure it must be
    // closed by hand.
    DIR *dir = fdopendir(fd);
    if (!dir) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(fd);
        throw FileSystemException(QStringLiteral("cannot list the folder"), folder, error);
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and errno alone tells them apart.
        // It is cleared on each turn because a failed fstatat in the previous one may have set it.
        errno = 0;
        const dirent *entry = readdir(dir);
        if (!entry) {
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        ListedEntry listed{QFile::decodeName(name), EntryKind::other, {}};
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISDIR(info.st_mode)) {
                listed.kind = EntryKind::folder;
                listed.identity = identityOf(info);
            } else if (S_ISREG(info.st_mode)) {
                listed.kind = EntryKind::file;
            }
        }
        listing.entries.append(listed);
    }
    // Read before closedir can change it. A non-zero value discards the partial listing, so a
    // half-read folder is never taken for a complete one.
    const int error = errno;
    closedir(dir);
    if (error != 0) {
        throw FileSystemException(QStringLiteral("cannot list the folder"), folder, error);
    }
    return listing;
}
#else
Listing listFolder(const QString &folder, bool followLink)
{
    const QFileInfo self(folder);
    if (!self.isDir() || !self.isReadable() || (!followLink && self.isSymLink())) {
        throw FileSystemException(QStringLiteral("cannot list the folder"), folder);
    }
    Listing listing{self.canonicalFilePath(), {}};
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &info : infos) {
        // The link test comes first because isDir and isFile look at a link's target.
        const EntryKind kind = info.isSymLink() ? EntryKind::other
            : info.isDir()                      ? EntryKind::folder
            : info.isFile()                     ? EntryKind::file
                                                : EntryKind::other;
        listing.entries.append(
            {info.fileName(), kind, kind == EntryKind::folder ? info.canonicalFilePath() : QString()});
    }
    return listing;
}
#endif

bool isSystemFolder(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("$recycle.bin") || lower == QLatin1String("system volume information");
}

} // namespace

FolderImportService::FolderImportService(bool includePdfs, bool includeHeic, FolderChooser chooser)
    : includePdfs_(includePdfs)
    , includeHeic_(includeHeic)
    , chooser_(std::move(chooser))
{ }

QStringList FolderImportService::allowedExtensions() const
{
    QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    if (includeHeic_) {
        extensions << QStringLiteral("heic") << QStringLiteral("heif");
    }
    if (includePdfs_) {
        extensions << QStringLiteral("pdf");
    }
    return extensions;
}

QCoro::Task<std::optional<QString>> FolderImportService::pickFolder() const
{
    if (!chooser_) {
        throw FolderImportException(FolderImportError::unavailable);
    }
    // The local copy lives in the coroutine frame, so the callable stays alive while its task is
    // suspended, whatever happens to the service meanwhile.
    const FolderChooser chooser = chooser_;
    std::optional<QString> chosen;
    try {
        chosen = co_await chooser();
    } catch (...) {
        throw FolderImportException(FolderImportError::unavailable);
    }
    co_return chosen;
}

QCoro::Task<FolderScan> FolderImportService::scan(QString folderPath) const
{
    // Lives in this coroutine's frame; the pointer given to collect stays valid because the call
    // is awaited here.
    Walk walk{allowedExtensions(), {}, {}};
    const QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    co_await collect(folder, QString(), &walk, true);
    if (walk.entries.isEmpty()) {
        throw FolderImportException(FolderImportError::empty);
    }
    FolderScan result;
    // Folder listings come in no particular order, so the result's order rests on this sort alone.
    for (const Entry &entry : sortedByNaturalPath(walk.entries, &Entry::key)) {
        result.paths.append(entry.path);
    }
    co_return result;
}

QCoro::Task<void> FolderImportService::collect(QString folder, QString prefix, Walk *walk, bool isTop) const
{
    Listing listing;
    try {
        // The blocking listing works on its own copies of the path and flag. The Walk is not
        // touched by the background job, so it needs no lock.
        const auto list = [folder, isTop] { return listFolder(folder, isTop); };
        listing = co_await runInBackground(list);
    } catch (const FileSystemException &) {
        if (isTop) {
            throw FolderImportException(FolderImportError::unreadable);
        }
        co_return;
    }
    // Recording the top folder stops the walk from entering it again if it turns up beneath
    // itself, as a mount can make it do.
    if (isTop && !listing.identity.isEmpty()) {
        walk->visitedFolders.insert(listing.identity);
    }
    for (const ListedEntry &entry : std::as_const(listing.entries)) {
        if (entry.name.startsWith(QLatin1Char('.'))) {
            continue;
        }
        // The prefix is empty at the top and ends in "/" below it: "a/" and "1.jpg" give
        // "a/1.jpg".
        const QString key = prefix + entry.name;
        const QString path = folder + QLatin1Char('/') + entry.name;
        if (entry.kind == EntryKind::folder) {
            if (isSystemFolder(entry.name)
                || (!entry.identity.isEmpty() && walk->visitedFolders.contains(entry.identity))) {
                continue;
            }
            // Recorded before descending, so that a loop deeper down finds it. An empty identity
            // may be inserted too, but the check above never looks one up.
            walk->visitedFolders.insert(entry.identity);
            // Awaited before the next entry, so sub-folders are walked one at a time and the Walk
            // has a single writer.
            co_await collect(path, key + QLatin1Char('/'), walk, false);
        } else if (entry.kind == EntryKind::file) {
            // The text after the last dot decides, in any letter case: "scan.v2.PDF" gives "pdf".
            // A name without a dot, or ending in one, does not match.
            const qsizetype dot = entry.name.lastIndexOf(QLatin1Char('.'));
            if (dot < 0 || !walk->extensions.contains(entry.name.mid(dot + 1).toLower())) {
                continue;
            }
            // Checked before appending, so exactly 200 files pass. The exception also ends the
            // enclosing collect calls, since their try blocks cover the listing alone.
            if (walk->entries.size() >= kMaxFiles) {
                throw FolderImportException(FolderImportError::tooMany);
            }
            walk->entries.append({key, path});
        }
    }
}

} // namespace paginor
