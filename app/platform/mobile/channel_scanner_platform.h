#pragma once

#include "platform/channels/method_channel.h"
#include "platform/mobile/android_scanner_platform.h"
#include "platform/mobile/mobile_scanner_platform.h"

namespace paginor {

// The phone's document scanner and camera permission, reached through the channel of the
// scanner plug-in that a phone host registers. An error reply, a reply that is not a list of
// paths, or a host without the plug-in is a ScannerPlatformException with the reply's
// message (or its code).
class ChannelScannerPlatform
    : public MobileScannerPlatform
    , public AndroidScannerPlatform
{
public:
    static constexpr const char *kChannelName = "paginor/document_scanner";

    explicit ChannelScannerPlatform(ChannelMessenger &messenger = ChannelMessenger::instance());

    QCoro::Task<PermissionStatus> requestCameraPermission() override;
    QCoro::Task<std::optional<QStringList>> runDocumentScanner(int pageLimit) override;
    QCoro::Task<QStringList> scan(AndroidScannerOptions options) override;

private:
    QCoro::Task<ChannelValue> call(QString method, ChannelValue arguments) const;

    MethodChannel channel_;
};

} // namespace paginor
