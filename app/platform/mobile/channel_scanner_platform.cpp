/*
 * Turns scanner requests into method calls on one channel, and the replies into paths or a
 * permission status. The three public requests all go through call(), which rewrites the channel's
 * two exception types as ScannerPlatformException; each request then checks the shape of its own
 * reply. A null reply means "no answer" to runDocumentScanner() but is malformed to scan().
 */
#include "platform/mobile/channel_scanner_platform.h"

#include "infrastructure/services/capture/scanner_platform_exception.h"
#include "platform/channels/channel_exception.h"
#include "platform/channels/channel_not_implemented_exception.h"

namespace paginor {

namespace {

// Paths in capture order; anything but a list of texts is a broken reply, never a cancel.
QStringList pathsOf(const ChannelValue &value)
{
    if (!value.isList())
        throw ScannerPlatformException(QStringLiteral("malformed scanner reply"));
    QStringList paths;
    for (const ChannelValue &path : value.toList()) {
        // One bad entry rejects the whole reply, so the caller never gets a silently shortened
        // document. An empty list passes and gives no paths.
        if (!path.isString() || path.toString().isEmpty())
            throw ScannerPlatformException(QStringLiteral("malformed scanner reply"));
        paths << path.toString();
    }
    return paths;
}

PermissionStatus permissionNamed(const QString &name)
{
    if (name == QLatin1String("granted"))
        return PermissionStatus::granted;
    if (name == QLatin1String("permanentlyDenied"))
        return PermissionStatus::permanentlyDenied;
    if (name == QLatin1String("restricted"))
        return PermissionStatus::restricted;
    // An unknown name counts as denied, so an unexpected answer cannot start the scanner:
    // MobileScannerService goes on only with granted.
    return PermissionStatus::denied;
}

} // namespace

ChannelScannerPlatform::ChannelScannerPlatform(ChannelMessenger &messenger)
    : channel_(QString::fromLatin1(kChannelName), messenger)
{ }

QCoro::Task<ChannelValue> ChannelScannerPlatform::call(QString method, ChannelValue arguments) const
{
    try {
        co_return co_await channel_.invokeMethod(std::move(method), std::move(arguments));
    } catch (const ChannelException &error) {
        // The message must pass through unchanged: AndroidScannerService compares it with
        // kCancelledMessage to tell a cancel from a failure. The code stands in only when the
        // message is not a text.
        throw ScannerPlatformException(error.message().isString() ? error.message().toString() : error.code());
    } catch (const ChannelNotImplementedException &error) {
        throw ScannerPlatformException(QStringLiteral("not implemented: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<PermissionStatus> ChannelScannerPlatform::requestCameraPermission()
{
    const ChannelValue answer = co_await call(QStringLiteral("requestCameraPermission"), {});
    co_return permissionNamed(answer.toString());
}

QCoro::Task<std::optional<QStringList>> ChannelScannerPlatform::runDocumentScanner(int pageLimit)
{
    ChannelValue::Map arguments;
    arguments.emplace_back(QStringLiteral("pageLimit"), pageLimit);
    const ChannelValue answer = co_await call(QStringLiteral("runDocumentScanner"), std::move(arguments));
    // Tested before pathsOf(), which would reject null as malformed.
    if (answer.isNull())
        co_return std::nullopt;
    co_return pathsOf(answer);
}

QCoro::Task<QStringList> ChannelScannerPlatform::scan(AndroidScannerOptions options)
{
    // The default options send pageLimit 100, format "jpeg", mode "base" and galleryImport false.
    ChannelValue::Map arguments;
    arguments.emplace_back(QStringLiteral("pageLimit"), options.pageLimit);
    arguments.emplace_back(QStringLiteral("format"), QString::fromLatin1(options.jpegOnly ? "jpeg" : "jpeg+pdf"));
    arguments.emplace_back(QStringLiteral("mode"), QString::fromLatin1(options.basicMode ? "base" : "full"));
    arguments.emplace_back(QStringLiteral("galleryImport"), options.galleryImport);
    const ChannelValue answer = co_await call(QStringLiteral("scan"), std::move(arguments));
    co_return pathsOf(answer);
}

} // namespace paginor
