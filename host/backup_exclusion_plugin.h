#pragma once

#include "platform/channels/channel_messenger.h"
#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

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
