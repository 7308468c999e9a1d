#pragma once

#include "domain/repositories/backup_exclusion_repository.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_service.h"

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace paginor::bench {

// A run's private world: HOME, TMPDIR and the XDG folders point into a temporary folder,
// with its own preferences file, support folder and documents store, all removed at the end.
class BenchSandbox
{
public:
    BenchSandbox();

    // False when the temporary folder could not be made (the error is printed).
    bool isValid() const { return storage_ != nullptr; }

    // A path inside the sandbox.
    QString filePath(const QString &name) const { return folder_.filePath(name); }

    PreferencesService &preferences() { return *preferences_; }
    StorageService &storage() { return *storage_; }
    // The application-support folder, as the session's draft store asks for it.
    std::function<QCoro::Task<QString>()> supportFolder() const;

private:
    class NoBackupExclusion : public BackupExclusionRepository
    {
    public:
        QCoro::Task<void> exclude(QString) override { co_return; }
    };

    QTemporaryDir folder_;
    QString support_;
    std::unique_ptr<PreferencesService> preferences_;
    NoBackupExclusion backup_;
    std::unique_ptr<StorageService> storage_;
};

} // namespace paginor::bench
