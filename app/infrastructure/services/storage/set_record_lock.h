#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace paginor {

// The lock (flock) on a set's commit record that names its owner: the run that commits the
// set holds it from before the record takes its name until the commit has ended, and the
// kernel drops it however that run ends. A start-up sweep that cannot take it leaves the set
// alone: its owner is alive. Moves only; the lock goes with the last holder.
class SetRecordLock
{
public:
    // Writes the record's bytes under `temporaryPath`, locked and flushed, then renames it to
    // `path`: the record is never seen unlocked while its commit runs. A failure removes the
    // temporary and throws FileSystemException.
    static SetRecordLock write(const QString &path, const QString &temporaryPath, const QByteArray &bytes);
    // The lock of a record (or of a record's temporary) that no live run holds; none when one
    // holds it, or when nothing is at the path any more.
    static std::optional<SetRecordLock> take(const QString &path);

    SetRecordLock(SetRecordLock &&other) noexcept;
    SetRecordLock &operator=(SetRecordLock &&other) noexcept;
    ~SetRecordLock();

private:
    explicit SetRecordLock(int fd);

    int fd_ = -1;
};

} // namespace paginor
