#pragma once

#include "infrastructure/channels/channel_messenger.h"
#include "infrastructure/channels/method_call.h"
#include "infrastructure/channels/method_result.h"

namespace paginor::host {

// Answers "exclude" on the backup-exclusion channel: marks the folder with the freedesktop
// attribute user.xdg.robots.backup = "false" and replies true. Synchronous; no fields.
class BackupExclusionPlugin
{
public:
    static void registerWith(ChannelMessenger &messenger);

    void handle(const MethodCall &call, MethodResult result) const;
};

} // namespace paginor::host
