#include "backup_exclusion_plugin.h"

#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"

#include <QFile>

#include <sys/xattr.h>

namespace paginor::host {

namespace {

const QString kExclude = QStringLiteral("exclude");
constexpr char kAttribute[] = "user.xdg.robots.backup";
constexpr char kExcluded[] = "false";

} // namespace

void BackupExclusionPlugin::registerWith(ChannelMessenger &messenger)
{
    MethodChannel(ChannelNames::backupExclusion, messenger)
        .setMethodCallHandler([plugin = BackupExclusionPlugin()](const MethodCall &call, MethodResult result) {
            plugin.handle(call, std::move(result));
        });
}

void BackupExclusionPlugin::handle(const MethodCall &call, MethodResult result) const
{
    if (call.method != kExclude) {
        result.notImplemented();
        return;
    }
    const ChannelValue *path = call.arguments.isStringKeyedMap() ? call.arguments.find("path") : nullptr;
    if (!path || !path->isString() || path->toString().isEmpty()) {
        result.error(QStringLiteral("args"));
        return;
    }
    // The path is taken as given. One with a NUL in it names no file, and cut short at the
    // NUL it would name another one.
    const QByteArray native = QFile::encodeName(path->toString());
    if (native.contains('\0') || ::setxattr(native.constData(), kAttribute, kExcluded, sizeof kExcluded - 1, 0) != 0) {
        result.error(QStringLiteral("failed"));
        return;
    }
    result.success(true);
}

} // namespace paginor::host
