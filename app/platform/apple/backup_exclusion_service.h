#pragma once

#include "domain/repositories/backup_exclusion_repository.h"
#include "platform/channels/channel_messenger.h"

#include <QCoroTask>
#include <QString>

namespace paginor {

// Asks the host to keep a folder out of the system's backups, over the host's
// backup-exclusion channel. Only the iOS and macOS hosts serve that channel; elsewhere the
// service is built disabled and does nothing.
class BackupExclusionService : public BackupExclusionRepository
{
public:
    explicit BackupExclusionService(bool enabled, ChannelMessenger &messenger = ChannelMessenger::instance());

    bool isEnabled() const { return enabled_; }

    // Completes once the host answered true; every other answer and every failure of the
    // call is a BackupExclusionException. Disabled: completes at once, sending nothing.
    QCoro::Task<void> exclude(QString folderPath) override;

private:
    bool enabled_;
    ChannelMessenger *messenger_;
};

} // namespace paginor
