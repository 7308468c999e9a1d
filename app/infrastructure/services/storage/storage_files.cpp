/*
 * Carries out the storage layer's file work on POSIX calls: listing, walking, writing, renaming,
 * copying and deleting. A failure becomes a FileSystemException with message, path and errno,
 * except in the best-effort calls, which swallow it or return a plain result. Since later calls
 * can overwrite errno, it is saved before any clean-up. New contents are synced before a rename
 * gives them their final name, and the folder is synced after it. Tree removal and
 * makeFoldersBelow work relative to open folder descriptors, so a folder swapped for a link midway
 * does not lead them elsewhere.
 */
#include "infrastructure/services/storage/storage_files.h"

#include "core/utils/background_worker.h"
#include "domain/repositories/file_system_exception.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
// The kernel call can be used even where the headers lack this flag, so its bit is supplied here.
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace paginor {
namespace {

[[noreturn]] void fail(const char *what, const QString &path, int error)
{
    throw FileSystemException(QString::fromUtf8(what), path, error);
}

QByteArray encode(const QString &path)
{
    return QFile::encodeName(path);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Cuts to whole milliseconds: 5 s and 250,999,999 ns give 5250.
QDateTime modificationTime(const struct stat &info)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
}

// Closes a descriptor on every path out of a scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    // Closes now, reporting the error (a delayed write error shows up here).
    int close()
    {
        const int result = ::close(fd_);
        // Forgotten even when close fails: Linux has released the number by then, and a second
        // close could hit a file another thread has just opened.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Reads every name of an open folder stream (without "." and ".."), sorted, then closes it.
std::vector<QByteArray> readNames(DIR *dir, const QString &folder)
{
    std::vector<QByteArray> names;
    // readdir returns null both at the end and on failure; only errno tells them apart, so it has
    // to start at 0.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // Saved before closedir can overwrite it.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        fail("Falha ao ler a pasta.", folder, error);
    // Byte order makes the result independent of the file system's own order; "B" comes before
    // "a".
    std::sort(names.begin(), names.end());
    return names;
}

// Only a folder that does not exist can count as empty; a refused permission or a path that is no
// folder throws either way.
std::vector<QByteArray> namesOf(const QString &folder, bool missingIsEmpty)
{
    DIR *dir = ::opendir(encode(folder).constData());
    if (!dir) {
        if (missingIsEmpty && errno == ENOENT)
            return {};
        fail("Falha ao listar a pasta.", folder, errno);
    }
    return readNames(dir, folder);
}

using FolderId = std::pair<dev_t, ino_t>;

// The trail holds the ids of the folders from the root down to this one, pushed by the caller
// before it descends. Only a folder that is its own ancestor is skipped: one reached by two
// separate links is walked twice, and its files are visited under both paths.
void walkFolder(const QString &folder, bool recursive, StorageFiles::Links links, StorageFiles::ListingErrors errors,
                const std::function<void(const StorageFiles::FileEntry &)> &visit, std::vector<FolderId> &trail)
{
    const bool skipErrors = errors == StorageFiles::ListingErrors::skip;
    std::vector<QByteArray> names;
    try {
        names = namesOf(folder, false);
    } catch (const FileSystemException &) {
        // In skip mode an unreadable folder contributes nothing and the walk goes on with its
        // siblings.
        if (skipErrors)
            return;
        throw;
    }
    for (const QByteArray &encodedName : names) {
        const QString name = QFile::decodeName(encodedName);
        const QString path = joined(folder, name);
        struct stat info;
        if (::lstat(encode(path).constData(), &info) != 0) {
            if (skipErrors)
                continue;
            fail("Falha ao ler o arquivo.", path, errno);
        }
        // lstat showed the entry itself. When links are followed, stat overwrites info, so type,
        // size and time are the target's while path and name stay the link's.
        if (S_ISLNK(info.st_mode)) {
            if (links == StorageFiles::Links::noFollow)
                continue;
            if (::stat(encode(path).constData(), &info) != 0) {
                const int error = errno;
                if (error == ENOENT || error == ELOOP || skipErrors)
                    continue; // a dangling link is no file
                fail("Falha ao ler o arquivo.", path, error);
            }
        }
        // Sockets, pipes and devices match neither branch and are left out.
        if (S_ISREG(info.st_mode)) {
            visit({path, name, modificationTime(info), qint64(info.st_size)});
        } else if (S_ISDIR(info.st_mode) && recursive) {
            // Device and inode identify a folder whatever path led to it. With a link /a/b/up to
            // /a, the id of /a is already on the trail when the link is met, so the walk does not
            // loop.
            const FolderId id{info.st_dev, info.st_ino};
            if (std::find(trail.begin(), trail.end(), id) != trail.end())
                continue; // a link back up the tree
            trail.push_back(id);
            walkFolder(path, recursive, links, errors, visit, trail);
            trail.pop_back();
        }
    }
}

// A failure while removing throws, or (for best-effort removals) leaves that entry and goes on
// with the others.
enum class OnFailure { raise, skip };

// Declared ahead because the two functions call each other, one level of the tree at a time.
void removeEntryAt(int parentFd, const QByteArray &name, const QString &path, OnFailure onFailure);

// Decides per entry whether a failure ends the removal. In skip mode an entry that cannot be
// removed keeps its folder non-empty, so removing that folder fails too and is swallowed in the
// same way, up to the top.
void removeTreeAt(int parentFd, const QByteArray &name, const QString &path, OnFailure onFailure)
{
    try {
        removeEntryAt(parentFd, name, path, onFailure);
    } catch (const FileSystemException &) {
        if (onFailure == OnFailure::raise)
            throw;
    }
}

// Works on the name inside parentFd; the path serves only the messages. An entry that is already
// gone counts as removed, and a link is unlinked itself, its target untouched.
void removeEntryAt(int parentFd, const QByteArray &name, const QString &path, OnFailure onFailure)
{
    struct stat info;
    if (::fstatat(parentFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        fail("Falha ao ler o arquivo.", path, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlinkat(parentFd, name.constData(), 0) != 0 && errno != ENOENT)
            fail("Falha ao apagar o arquivo.", path, errno);
        return;
    }
    // O_NOFOLLOW: if the folder was swapped for a link since the check, opening fails
    // instead of descending into the link's target.
    const int fd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail("Falha ao abrir a pasta.", path, errno);
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        // fdopendir takes over fd only on success, so here it still has to be closed by hand.
        const int error = errno;
        ::close(fd);
        fail("Falha ao abrir a pasta.", path, error);
    }
    // The stream owns fd; a duplicate keeps a handle for the *at calls after closedir.
    const int childFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (childFd < 0) {
        const int error = errno;
        ::closedir(dir);
        fail("Falha ao abrir a pasta.", path, error);
    }
    Descriptor child(childFd);
    // All names are read before the first deletion, so removing entries cannot disturb the
    // reading. This call also closes the stream, and fd with it.
    const std::vector<QByteArray> names = readNames(dir, path);
    for (const QByteArray &entry : names)
        removeTreeAt(child.get(), entry, joined(path, QFile::decodeName(entry)), onFailure);
    // Works only once the folder is empty, hence after the loop over its entries.
    if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        fail("Falha ao apagar a pasta.", path, errno);
}

// Asks for at most 1 MiB at a time and goes on from wherever a short write stopped: 2.5 MiB needs
// at least three calls. An interrupted call is repeated from the same position.
void writeAll(int fd, const char *data, qint64 size, const QString &path)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 20)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("Falha ao gravar o arquivo.", path, errno);
        }
        data += written;
        size -= written;
    }
}

// The caller's lstat result supplies the permissions and times, so it must describe the source.
void copyFile(const QString &source, const QString &target, const struct stat &info)
{
    Descriptor in(::open(encode(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0)
        fail("Falha ao ler o arquivo.", source, errno);
    // The mode applies only to a newly made file, less the umask; an existing target is emptied
    // and keeps its own.
    Descriptor out(::open(encode(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          info.st_mode & 07777));
    if (out.get() < 0)
        fail("Falha ao criar o arquivo.", target, errno);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t count = ::read(in.get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail("Falha ao ler o arquivo.", source, errno);
        }
        if (count == 0)
            break;
        writeAll(out.get(), buffer.data(), count, target);
    }
    // Listings order files by modification time: the copy keeps the original's.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    // Set after the last write, which would itself move the modification time. The first element
    // is the access time, the second the modification time.
    if (::futimens(out.get(), times) != 0)
        fail("Falha ao gravar o arquivo.", target, errno);
    if (::fsync(out.get()) != 0)
        fail("Falha ao gravar o arquivo.", target, errno);
    if (out.close() != 0)
        fail("Falha ao gravar o arquivo.", target, errno);
}

// Merges into a target folder that already exists: files of the same name are overwritten, but a
// link whose name is taken makes the copy fail. Sockets, pipes and devices are not copied. A
// failure throws and leaves what has been copied so far.
void copyFolder(const QString &source, const QString &target)
{
    StorageFiles::makePath(target);
    for (const QByteArray &encodedName : namesOf(source, false)) {
        const QString name = QFile::decodeName(encodedName);
        const QString from = joined(source, name);
        const QString to = joined(target, name);
        struct stat info;
        if (::lstat(encode(from).constData(), &info) != 0)
            fail("Falha ao ler o arquivo.", from, errno);
        if (S_ISDIR(info.st_mode)) {
            copyFolder(from, to);
        } else if (S_ISREG(info.st_mode)) {
            copyFile(from, to, info);
        } else if (S_ISLNK(info.st_mode)) {
            // For a link, st_size is the length of its text; some file systems report 0, and then
            // 4096 is assumed. readlink adds no terminator, so the truncate below sets the real
            // length: a text of 3 bytes gets a buffer of 4 and is cut back to 3.
            QByteArray linkText(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
            const ssize_t length = ::readlink(encode(from).constData(), linkText.data(), size_t(linkText.size()));
            if (length < 0)
                fail("Falha ao ler o atalho.", from, errno);
            linkText.truncate(length);
            if (::symlink(linkText.constData(), encode(to).constData()) != 0)
                fail("Falha ao criar o atalho.", to, errno);
        }
    }
    // Comes after the entries are made, so their names are synced too; the recursion has already
    // synced the inner folders.
    StorageFiles::syncFolder(target);
}

// Answers like rename: 0, or -1 with the reason in errno.
int renameWithoutReplacing(const char *from, const char *to)
{
#if defined(__linux__)
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    // C libraries without the wrapper still reach the same kernel call by its number.
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE));
#endif
#else
    (void)from;
    (void)to;
    // Makes renameNoReplace take its hard-link path on other systems.
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

// A missing root is an empty walk under either error policy. The root itself may be a link even
// with noFollow, which governs only the entries below it.
void StorageFiles::walkFiles(const QString &root, bool recursive, Links links, ListingErrors errors,
                             const std::function<void(const FileEntry &)> &visit)
{
    struct stat info;
    if (::stat(encode(root).constData(), &info) != 0) {
        if (errno == ENOENT || errors == ListingErrors::skip)
            return;
        fail("Falha ao ler a pasta.", root, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        if (errors == ListingErrors::skip)
            return;
        fail("Falha ao ler a pasta.", root, ENOTDIR);
    }
    // Starting with the root's own id catches links that lead straight back to it.
    std::vector<FolderId> trail{{info.st_dev, info.st_ino}};
    walkFolder(root, recursive, links, errors, visit, trail);
}

// Does not look at the kind of entry; a folder that does not exist gives an empty list.
QStringList StorageFiles::entryNames(const QString &folder)
{
    QStringList names;
    for (const QByteArray &name : namesOf(folder, true))
        names.append(QFile::decodeName(name));
    return names;
}

QStringList StorageFiles::subfolderNames(const QString &folder)
{
    QStringList names;
    for (const QByteArray &encodedName : namesOf(folder, true)) {
        const QString name = QFile::decodeName(encodedName);
        struct stat info;
        // stat follows links, so a link to a folder counts as a subfolder.
        if (::stat(encode(joined(folder, name)).constData(), &info) != 0) {
            if (errno == ENOENT || errno == ELOOP)
                continue; // dangling link
            fail("Falha ao ler a pasta.", joined(folder, name), errno);
        }
        if (S_ISDIR(info.st_mode))
            names.append(name);
    }
    return names;
}

StorageFiles::Kind StorageFiles::kindOf(const QString &path, Links links)
{
    struct stat info;
    const int result =
        links == Links::follow ? ::stat(encode(path).constData(), &info) : ::lstat(encode(path).constData(), &info);
    if (result != 0) {
        // ENOTDIR means the path runs through something that is no folder, so nothing can be
        // there. A dangling link is missing when followed, but a link when not.
        if (errno == ENOENT || errno == ENOTDIR || (links == Links::follow && errno == ELOOP))
            return Kind::missing;
        fail("Falha ao ler o arquivo.", path, errno);
    }
    if (S_ISREG(info.st_mode))
        return Kind::file;
    if (S_ISDIR(info.st_mode))
        return Kind::folder;
    // Reached only with noFollow, since stat reports a link's target.
    if (S_ISLNK(info.st_mode))
        return Kind::link;
    return Kind::other;
}

// An empty result means the entry could not be read, so two empty ones do not show the same file.
// The nanoseconds are not padded: 5 s and 7 ns end in 5.7, so the text is fit for comparing, not
// for reading as a decimal.
QString StorageFiles::identityOf(const QString &path)
{
    struct stat info;
    if (::lstat(encode(path).constData(), &info) != 0)
        return QString();
    // An inode number is soon used again for another file: its size and modification time
    // (which a rename keeps) tell the two apart.
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(quint64(info.st_dev))
        .arg(quint64(info.st_ino))
        .arg(qint64(info.st_size))
        .arg(qint64(info.st_mtim.tv_sec))
        .arg(qint64(info.st_mtim.tv_nsec));
}

// Makes missing parents first by calling itself. The recursion ends at a folder that exists, at
// "/", which is its own parent, or at ".".
void StorageFiles::makePath(const QString &folder)
{
    if (kindOf(folder, Links::follow) == Kind::folder)
        return;
    const QString parent = parentOf(folder);
    if (parent != folder && parent != QStringLiteral("."))
        makePath(parent);
    if (::mkdir(encode(folder).constData(), 0755) != 0) {
        const int error = errno;
        if (error == EEXIST && kindOf(folder, Links::follow) == Kind::folder)
            return; // made meanwhile
        // The name is taken by something that is no folder, so the error says that instead of
        // EEXIST.
        fail("Falha ao criar a pasta.", folder, error == EEXIST ? ENOTDIR : error);
    }
}

// Goes down one name at a time, each made and opened inside the folder opened before it. The
// parent may be reached through a link; the names below it are opened without following one.
void StorageFiles::makeFoldersBelow(const QString &parent, const QStringList &names)
{
    auto folder = std::make_unique<Descriptor>(::open(encode(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder->get() < 0)
        fail("Falha ao abrir a pasta.", parent, errno);
    QString path = parent;
    for (const QString &name : names) {
        path = joined(path, name);
        const QByteArray encoded = encode(name);
        // A name that exists is accepted for now; the open that follows finds out whether it is a
        // folder.
        if (::mkdirat(folder->get(), encoded.constData(), 0755) != 0 && errno != EEXIST)
            fail("Falha ao criar a pasta.", path, errno);
        auto inner = std::make_unique<Descriptor>(
            ::openat(folder->get(), encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inner->get() < 0 && errno == ELOOP)
            throw FileSystemException::outsideDocuments(path); // a link leads somewhere unchecked
        if (inner->get() < 0)
            fail("Falha ao criar a pasta.", path, errno);
        // The outer folder is closed only here, once the inner one is open.
        folder = std::move(inner);
    }
}

// Returns false only when the name is taken, and leaves that file untouched. Once the file is
// made, any failure removes it again, so no partial file stays behind.
bool StorageFiles::createNew(const QString &path, const QByteArray &bytes, unsigned permissions)
{
    const QByteArray name = encode(path);
    // O_EXCL tests for the name and makes the file in one step, so two callers cannot both
    // succeed.
    Descriptor out(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(permissions)));
    if (out.get() < 0) {
        if (errno == EEXIST)
            return false;
        fail("Falha ao criar o arquivo.", path, errno);
    }
    try {
        writeAll(out.get(), bytes.constData(), bytes.size(), path);
        if (::fsync(out.get()) != 0)
            fail("Falha ao gravar o arquivo.", path, errno);
        if (out.close() != 0)
            fail("Falha ao gravar o arquivo.", path, errno);
    } catch (...) {
        ::unlink(name.constData());
        throw;
    }
    return true;
}

// Overwrites an existing file, unlike createNew, and leaves a partial one when it fails. Callers
// clean up: savePiedadeFiles lists the temporary for removal before it calls this.
void StorageFiles::writeSynced(const QString &path, const QByteArray &bytes)
{
    Descriptor out(::open(encode(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0)
        fail("Falha ao criar o arquivo.", path, errno);
    writeAll(out.get(), bytes.constData(), bytes.size(), path);
    if (::fsync(out.get()) != 0)
        fail("Falha ao gravar o arquivo.", path, errno);
    if (out.close() != 0)
        fail("Falha ao gravar o arquivo.", path, errno);
}

// Readers of the path see the old contents or all of the new, never a part. Both paths must be on
// one file system, since rename cannot cross to another.
void StorageFiles::writeAtomically(const QString &path, const QString &tempPath, const QByteArray &bytes,
                                   unsigned permissions)
{
    removeFile(tempPath);
    if (!createNew(tempPath, bytes, permissions))
        fail("Falha ao criar o arquivo.", tempPath, EEXIST); // made again meanwhile
    try {
        replace(tempPath, path);
    } catch (const FileSystemException &) {
        ::unlink(encode(tempPath).constData());
        throw;
    }
}

void StorageFiles::replace(const QString &from, const QString &to)
{
    if (::rename(encode(from).constData(), encode(to).constData()) != 0)
        fail("Falha ao renomear o arquivo.", to, errno);
    // Best effort: the rename itself has happened; the folder sync only makes it durable sooner.
    try {
        syncFolder(parentOf(to));
    } catch (const FileSystemException &) { }
}

void StorageFiles::renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = encode(from);
    const QByteArray target = encode(to);
    if (renameWithoutReplacing(source.constData(), target.constData()) != 0) {
        // Only these two errors mean that the flag is not supported; any other, EEXIST for a taken
        // name among them, is the real answer and is thrown.
        const int error = errno;
        if (error != EINVAL && error != ENOSYS)
            fail("Falha ao renomear o arquivo.", to, error);
        // The file system cannot rename without replacing: a hard link fails just as
        // atomically when the name is taken.
        if (::link(source.constData(), target.constData()) != 0)
            fail("Falha ao renomear o arquivo.", to, errno);
        // Until this succeeds the file has both names. The fallback serves files only, as folders
        // cannot be hard-linked.
        if (::unlink(source.constData()) != 0)
            fail("Falha ao renomear o arquivo.", from, errno);
    }
    try {
        syncFolder(parentOf(to));
    } catch (const FileSystemException &) { }
}

// True only when this call removed the entry; one that vanishes between the check and the unlink
// gives false. A link is removed itself, and a folder is refused with EISDIR.
bool StorageFiles::removeFile(const QString &path)
{
    const QByteArray encoded = encode(path);
    struct stat info;
    if (::lstat(encoded.constData(), &info) != 0) {
        if (errno == ENOENT)
            return false;
        fail("Falha ao apagar o arquivo.", path, errno);
    }
    if (S_ISDIR(info.st_mode))
        fail("Falha ao apagar o arquivo.", path, EISDIR);
    if (::unlink(encoded.constData()) != 0) {
        if (errno == ENOENT)
            return false;
        fail("Falha ao apagar o arquivo.", path, errno);
    }
    return true;
}

// A missing tree, or a missing parent, counts as removed; the first other failure throws and
// leaves the rest in place.
void StorageFiles::removeTree(const QString &path)
{
    const QString parent = parentOf(path);
    Descriptor parentFd(::open(encode(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() < 0) {
        if (errno == ENOENT)
            return;
        fail("Falha ao abrir a pasta.", parent, errno);
    }
    removeTreeAt(parentFd.get(), encode(nameOf(path)), path, OnFailure::raise);
}

void StorageFiles::removeQuietly(const QString &path)
{
    // An empty path would otherwise resolve to the current folder as its parent.
    if (path.isEmpty())
        return;
    Descriptor parentFd(::open(encode(parentOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.get() >= 0)
        removeTreeAt(parentFd.get(), encode(nameOf(path)), path, OnFailure::skip);
}

// The list is taken by value and moved into the closure, so the caller's copy need not outlive the
// call.
QCoro::Task<void> StorageFiles::removeQuietlyInBackground(QStringList paths)
{
    if (paths.isEmpty())
        co_return;
    auto remove = [paths = std::move(paths)] {
        for (const QString &path : paths)
            removeQuietly(path);
    };
    co_await runInBackground(std::move(remove));
}

// rmdir refuses a folder that still holds anything, so trying it cannot lose contents. False
// covers every failure, a missing folder included.
bool StorageFiles::removeEmptyFolder(const QString &path)
{
    return ::rmdir(encode(path).constData()) == 0;
}

void StorageFiles::copyTree(const QString &source, const QString &target)
{
    // Checked without following, so a source that is itself a link is refused.
    if (kindOf(source, Links::noFollow) != Kind::folder)
        fail("Falha ao copiar a pasta.", source, ENOTDIR);
    copyFolder(source, target);
}

void StorageFiles::syncFolder(const QString &folder)
{
    Descriptor fd(::open(encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        fail("Falha ao abrir a pasta.", folder, errno);
    // Some file systems cannot sync a folder and answer EINVAL; that counts as done.
    if (::fsync(fd.get()) != 0 && errno != EINVAL)
        fail("Falha ao gravar a pasta.", folder, errno);
}

// Works on the text alone. Trailing slashes are dropped first: "/a/b/" gives "/a", "/a" gives "/",
// and a bare name gives ".".
QString StorageFiles::parentOf(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return trimmed.left(slash);
}

QString StorageFiles::nameOf(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text. "/a/b/" gives "b",
    // and "/" gives an empty name.
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

} // namespace paginor
