#pragma once

#include <QCoroTask>
#include <QString>

namespace paginor {

// Keeps a folder out of the system's backups.
class BackupExclusionRepository
{
public:
    virtual ~BackupExclusionRepository() = default;

    // Fails with BackupExclusionException.
    virtual QCoro::Task<void> exclude(QString folderPath) = 0;
};

} // namespace paginor
