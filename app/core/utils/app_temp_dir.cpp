/*
 * Creates the per-user temporary folder and verifies it before handing out its path. On Unix the
 * checks run on one open descriptor, in order: open, examine, owner, mode. Each failure closes
 * what was opened and throws.
 */
#include "core/utils/app_temp_dir.h"

#include "domain/repositories/file_system_exception.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace paginor {

#ifdef Q_OS_UNIX

QString AppTempDir::path()
{
    const uid_t uid = getuid();
    const QString dir = QDir::tempPath() + QStringLiteral("/paginor-") + QString::number(uid);
    const QByteArray native = QFile::encodeName(dir);

    // An existing entry is accepted here whatever it is; the checks below decide whether it can be
    // used.
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        throw FileSystemException(QStringLiteral("cannot create the temporary folder"), dir, errno);
    }
    // Checked through a descriptor opened without following a link, so the folder cannot be
    // swapped between the check and the fix of its mode.
    const int fd = open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since later calls may overwrite errno.
        const int error = errno;
        const QString why = error == ELOOP ? QStringLiteral("the temporary folder is a symbolic link")
                            : error == ENOTDIR ? QStringLiteral("the temporary folder is not a folder")
                                               : QStringLiteral("cannot open the temporary folder");
        throw FileSystemException(why, dir, error);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        throw FileSystemException(QStringLiteral("cannot examine the temporary folder"), dir, error);
    }
    // Ownership comes before the mode, so another user's folder is refused and never altered.
    if (info.st_uid != uid) {
        close(fd);
        throw FileSystemException(QStringLiteral("the temporary folder belongs to another user"), dir);
    }
    // The mask covers the setuid, setgid and sticky bits too: both 0755 and 02700 are reset to
    // 0700.
    if ((info.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0) {
        const int error = errno;
        close(fd);
        throw FileSystemException(QStringLiteral("cannot restrict the temporary folder"), dir, error);
    }
    close(fd);
    return dir;
}

#else

// Other hosts give each user a temporary folder of his own already.
QString AppTempDir::path()
{
    const QString dir = QDir::tempPath() + QStringLiteral("/paginor");
    // Also succeeds when the folder already exists, so repeated calls are fine.
    if (!QDir().mkpath(dir)) {
        throw FileSystemException(QStringLiteral("cannot create the temporary folder"), dir);
    }
    return dir;
}

#endif

} // namespace paginor
