#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace paginor {

// The synchronous file operations of the documents store, run inside background workers.
// Every failure throws FileSystemException with the operating system's errno. Nothing here
// follows a symbolic link unless the call says so: a link is removed or copied as a link.
class StorageFiles
{
public:
    StorageFiles() = delete;

    enum class Links { follow, noFollow };
    enum class ListingErrors { raise, skip };
    enum class Kind { missing, file, folder, link, other };

    struct FileEntry
    {
        QString path;
        QString name;
        QDateTime modified;
        qint64 size = 0;
    };

    // Every regular file below `root` (only its direct files unless `recursive`), in name order
    // within each folder. With `follow`, links to folders are entered (a folder already on the
    // way down is not entered again) and dangling links are skipped; with `noFollow` links are
    // neither entered nor listed. A missing root lists nothing.
    static void walkFiles(const QString &root, bool recursive, Links links, ListingErrors errors,
                          const std::function<void(const FileEntry &)> &visit);

    // Names of the direct entries of a folder (links not followed); empty when it is missing.
    static QStringList entryNames(const QString &folder);
    // Names of the direct subfolders (links followed); empty when the folder is missing.
    static QStringList subfolderNames(const QString &folder);

    static Kind kindOf(const QString &path, Links links);
    // The file's identity (device, inode, size and modification time; links not followed),
    // which a rename keeps and another file does not share; empty when nothing is there.
    static QString identityOf(const QString &path);

    // Creates the folder and its missing parents; fails when something else is in the way.
    static void makePath(const QString &folder);
    // Creates the folders `names` one inside the other below the existing folder `parent`,
    // each entered without following a link (a link in the way is refused as outside the
    // documents folder).
    static void makeFoldersBelow(const QString &parent, const QStringList &names);

    // Creates a file that must not exist yet (never through a link) with the bytes, flushed to
    // the device. False, with nothing touched, when the name is taken; any other failure
    // throws and removes what was written.
    [[nodiscard]] static bool createNew(const QString &path, const QByteArray &bytes, unsigned permissions = 0644);
    // Writes the bytes to the path (created or truncated, never through a link), then fsyncs.
    static void writeSynced(const QString &path, const QByteArray &bytes);
    // Writes `bytes` to `tempPath` (a leftover there is replaced), then renames it over `path`:
    // readers see the old content or the new, never a part. A failure removes the temporary.
    static void writeAtomically(const QString &path, const QString &tempPath, const QByteArray &bytes,
                                unsigned permissions = 0644);

    // rename(2): replaces an existing file at `to` atomically; the folder entry is synced.
    static void replace(const QString &from, const QString &to);
    // Renames only when nothing exists at `to`, in one step (fails with EEXIST otherwise).
    static void renameNoReplace(const QString &from, const QString &to);

    // Removes a file or a link (never a folder); false when nothing was there.
    static bool removeFile(const QString &path);
    // Removes the path and, for a real folder, everything in it; links are removed as links.
    static void removeTree(const QString &path);
    // Removes whatever is at the path (a file, a link as a link, a folder with everything in
    // it) as far as it can, and never fails: for leftovers whose removal is best effort. The
    // one way the program deletes such leftovers.
    static void removeQuietly(const QString &path);
    // `removeQuietly` of each path, in a background worker.
    static QCoro::Task<void> removeQuietlyInBackground(QStringList paths);
    // Removes an empty folder; false when it is not empty, missing or not a folder.
    static bool removeEmptyFolder(const QString &path);

    // Copies a folder tree: folders, regular files (content, mode, modification time; each
    // flushed to the device) and links as links; other entries are skipped. The first error
    // ends the copy.
    static void copyTree(const QString &source, const QString &target);

    // Flushes a folder's entries (after renames) to the device.
    static void syncFolder(const QString &folder);

    // The path's folder by POSIX rules ("/a/b" for "/a/b/c").
    static QString parentOf(const QString &path);
    // The last component.
    static QString nameOf(const QString &path);
};

} // namespace paginor
