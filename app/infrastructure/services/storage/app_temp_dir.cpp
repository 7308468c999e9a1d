#include "infrastructure/services/storage/app_temp_dir.h"

#include "domain/repositories/file_system_exception.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paginor {

namespace {

const QString kRunPrefix = QStringLiteral("run-");
const QString kNewPrefix = QStringLiteral("new-");
const QString kLockName = QStringLiteral("lock");

} // namespace

bool AppTempDir::isRunLock(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.dir().dirName();
    return info.fileName() == kLockName && (folder.startsWith(kRunPrefix) || folder.startsWith(kNewPrefix));
}

#ifdef Q_OS_UNIX

namespace {

std::mutex runMutex;
QString runFolder; // guarded by runMutex
int runLock = -1; // guarded by runMutex; kept open, and so locked, until the process ends
bool runEnded = false; // guarded by runMutex

// <system temp>/paginor-<uid>, as TMPDIR names it now.
QString rootPath()
{
    return QDir::tempPath() + QStringLiteral("/paginor-") + QString::number(getuid());
}

bool isFolder(const QString &path)
{
    struct stat info
    { };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the lock file in `folder` is the one open (and locked) as `fd`.
bool holdsLockOf(int fd, const QByteArray &folder)
{
    struct stat held
    { };
    struct stat named
    { };
    return fstat(fd, &held) == 0 && lstat((folder + '/' + QFile::encodeName(kLockName)).constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Made as "new-XXXXXX", locked, then renamed to "run-XXXXXX": a run folder is never seen
// before its lock is held, so the sweep of another instance starting meanwhile leaves it alone.
// A "new-" folder is swept too once its lock is free (a run killed before naming its folder):
// should another start's sweep take it in the moment before its lock is held, this run loses
// that folder and makes another.
QString makeRunFolder(const QString &root)
{
    int lockError = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray pattern = QFile::encodeName(root + u'/' + kNewPrefix + QStringLiteral("XXXXXX"));
        if (!mkdtemp(pattern.data())) {
            // The last run of another home ending meanwhile removed the private folder, empty.
            if (errno == ENOENT && AppTempDir::root() == root)
                continue;
            throw FileSystemException(QStringLiteral("cannot create the run folder"), root, errno);
        }
        const QString made = QFile::decodeName(pattern);
        const QByteArray lockPath = QFile::encodeName(made + u'/' + kLockName);
        const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
            lockError = errno;
            if (fd >= 0)
                close(fd);
            std::error_code ignored;
            std::filesystem::remove_all(pattern.constData(), ignored);
            // Swept away (ENOENT) or locked by a sweep (EWOULDBLOCK) meanwhile: try another.
            if (lockError == ENOENT || lockError == EWOULDBLOCK)
                continue;
            throw FileSystemException(QStringLiteral("cannot lock the run folder"), made, lockError);
        }
        const QString named = root + u'/' + kRunPrefix + made.mid(made.lastIndexOf(kNewPrefix) + kNewPrefix.size());
        const QByteArray namedPath = QFile::encodeName(named);
        if (rename(pattern.constData(), namedPath.constData()) == 0) {
            if (holdsLockOf(fd, namedPath)) {
                if (runLock >= 0)
                    close(runLock);
                runLock = fd;
                return named;
            }
            // A sweep removed the lock file in the moment before it was locked: this folder
            // would look dead to the next sweep.
            close(fd);
            std::error_code ignored;
            std::filesystem::remove_all(namedPath.constData(), ignored);
            continue;
        }
        // The name is taken by a folder of an earlier run, or a sweep took the folder just
        // before its lock was held: try another.
        close(fd);
        std::error_code ignored;
        std::filesystem::remove_all(pattern.constData(), ignored);
    }
    throw FileSystemException(QStringLiteral("no free name for the run folder"), root,
                              lockError != 0 ? std::optional<int>(lockError) : std::nullopt);
}

} // namespace

QString AppTempDir::path()
{
    // A late worker must not make a folder (nor the private one) that no one would remove
    // until the next start: the end cannot come between the check and the making.
    const std::lock_guard<std::mutex> guard(runMutex);
    if (runEnded)
        throw FileSystemException(QStringLiteral("the run has ended"), rootPath());
    const QString base = root();
    if (runFolder.isEmpty() || !isFolder(runFolder))
        runFolder = makeRunFolder(base);
    return runFolder;
}

void AppTempDir::removeRunFolder()
{
    const std::lock_guard<std::mutex> guard(runMutex);
    runEnded = true;
    if (!runFolder.isEmpty()) {
        // Removed while its lock is held, so no start's sweep works on it at the same time.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(runFolder).constData(), ignored);
        runFolder.clear();
    }
    if (runLock >= 0) {
        close(runLock);
        runLock = -1;
    }
    // The private folder goes too once empty; a run of another home keeps it by its own folder.
    rmdir(QFile::encodeName(rootPath()).constData());
}

int AppTempDir::clearEarlierRuns()
{
    QString base;
    try {
        base = root();
    } catch (...) {
        return 0;
    }
    QString own;
    {
        const std::lock_guard<std::mutex> guard(runMutex);
        own = runFolder;
    }
    int removed = 0;
    const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString folder = base + u'/' + name;
        // "new-" folders too: a run killed between making its folder and naming it leaves one.
        if ((!name.startsWith(kRunPrefix) && !name.startsWith(kNewPrefix)) || folder == own || !isFolder(folder))
            continue;
        const QByteArray lockPath = QFile::encodeName(folder + u'/' + kLockName);
        const int fd = open(lockPath.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            continue; // a lock we cannot even open is not ours to judge
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd); // a living run holds it
            continue;
        }
        // Removed while the lock is held, so no other sweep works on it at the same time.
        std::error_code error;
        std::filesystem::remove_all(QFile::encodeName(folder).constData(), error);
        if (!error)
            ++removed;
        if (fd >= 0)
            close(fd);
    }
    return removed;
}

QString AppTempDir::root()
{
    const uid_t uid = getuid();
    const QString dir = rootPath();
    const QByteArray native = QFile::encodeName(dir);

    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        throw FileSystemException(QStringLiteral("cannot create the temporary folder"), dir, errno);
    }
    // Checked through a descriptor opened without following a link, so the folder cannot be
    // swapped between the check and the fix of its mode.
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const QString why = error == ELOOP ? QStringLiteral("the temporary folder is a symbolic link")
            : error == ENOTDIR             ? QStringLiteral("the temporary folder is not a folder")
                                           : QStringLiteral("cannot open the temporary folder");
        throw FileSystemException(why, dir, error);
    }
    struct stat info
    { };
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        throw FileSystemException(QStringLiteral("cannot examine the temporary folder"), dir, error);
    }
    if (info.st_uid != uid) {
        close(fd);
        throw FileSystemException(QStringLiteral("the temporary folder belongs to another user"), dir);
    }
    if ((info.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0) {
        const int error = errno;
        close(fd);
        throw FileSystemException(QStringLiteral("cannot restrict the temporary folder"), dir, error);
    }
    close(fd);
    return dir;
}

#else

// Other hosts give each user a temporary folder of his own already; runs share it there.
QString AppTempDir::root()
{
    const QString dir = QDir::tempPath() + QStringLiteral("/paginor");
    if (!QDir().mkpath(dir)) {
        throw FileSystemException(QStringLiteral("cannot create the temporary folder"), dir);
    }
    return dir;
}

QString AppTempDir::path()
{
    return root();
}

void AppTempDir::removeRunFolder() { }

int AppTempDir::clearEarlierRuns()
{
    return 0;
}

#endif

} // namespace paginor
