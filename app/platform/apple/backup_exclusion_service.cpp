/*
 * Passes one folder path to the host and folds every outcome but a true answer into a single
 * exception type, so callers have one failure to handle.
 */
#include "platform/apple/backup_exclusion_service.h"

#include "domain/repositories/backup_exclusion_exception.h"
#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"

#include <utility>

namespace paginor {

// Only the messenger's address is kept, so the messenger must outlive this service.
BackupExclusionService::BackupExclusionService(bool enabled, ChannelMessenger &messenger)
    : enabled_(enabled)
    , messenger_(&messenger)
{ }

QCoro::Task<void> BackupExclusionService::exclude(QString folderPath)
{
    if (!enabled_)
        co_return;
    const MethodChannel channel(QString::fromLatin1(ChannelNames::backupExclusion), *messenger_);
    // Built apart from the co_await: GCC 12 cannot compile a braced list inside one.
    ChannelValue::Map arguments;
    arguments.emplace_back(QStringLiteral("path"), folderPath);
    ChannelValue reply;
    try {
        reply = co_await channel.invokeMethod(QStringLiteral("exclude"), std::move(arguments));
    } catch (...) {
        // A missing handler, an error reply and an unreadable reply all end here; the cause is
        // dropped.
        throw BackupExclusionException();
    }
    // A handler that reports success without a value sends null, which counts as a failure here.
    if (!(reply.isBool() && reply.toBool()))
        throw BackupExclusionException();
}

} // namespace paginor
