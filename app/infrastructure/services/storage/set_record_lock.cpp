/*
 * Holds an flock by keeping the locked file's descriptor open, so the lock lives as long as the
 * one object that owns that descriptor. Writing locks the file while it still has its temporary
 * name; the rename changes the name but not the inode, so the lock is already in force when the
 * final name appears. A file can be unlinked or renamed between open and flock, so both ways in
 * compare path and descriptor once the lock is held.
 */
#include "infrastructure/services/storage/set_record_lock.h"

#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paginor {

namespace {

[[noreturn]] void fail(const QString &path, int error)
{
    throw FileSystemException(QStringLiteral("Falha ao criar o arquivo."), path, error);
}

// Whether `path` still names the file open as `fd`.
bool names(const QString &path, int fd)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

SetRecordLock::SetRecordLock(int fd)
    : fd_(fd)
{ }

// The source is left with -1, so its destructor closes nothing and the lock survives the move.
SetRecordLock::SetRecordLock(SetRecordLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1))
{ }

SetRecordLock &SetRecordLock::operator=(SetRecordLock &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SetRecordLock::~SetRecordLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

SetRecordLock SetRecordLock::write(const QString &path, const QString &temporaryPath, const QByteArray &bytes)
{
    // O_EXCL below refuses a name that exists, so a leftover temporary has to go first.
    StorageFiles::removeFile(temporaryPath);
    const QByteArray temporary = QFile::encodeName(temporaryPath);
    const int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(temporaryPath, errno);
    SetRecordLock lock(fd);
    const auto failAndRemove = [&](int error) {
        ::unlink(temporary.constData());
        fail(temporaryPath, error);
    };
    if (::flock(fd, LOCK_EX) != 0)
        failAndRemove(errno);
    // A short write moves the offset on and the loop sends only the rest.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failAndRemove(errno);
        written += count;
    }
    if (::fsync(fd) != 0)
        failAndRemove(errno);
    // A sweep that took the temporary away in the moment before it was locked: no record then.
    if (!names(temporaryPath, fd))
        fail(temporaryPath, ENOENT);
    try {
        StorageFiles::replace(temporaryPath, path);
    } catch (const FileSystemException &) {
        ::unlink(temporary.constData());
        throw;
    }
    return lock;
}

std::optional<SetRecordLock> SetRecordLock::take(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    SetRecordLock lock(fd);
    // LOCK_NB returns at once when another descriptor holds the lock; on either failure the
    // destructor closes this one.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !names(path, fd))
        return std::nullopt;
    return lock;
}

} // namespace paginor
