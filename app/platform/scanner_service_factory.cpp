/*
 * Picks the capture back-end by asking first whether there is a document scanner and then which
 * system hosts it; the caller owns the result.
 */
#include "platform/scanner_service_factory.h"

#include "platform/mobile/android_scanner_service.h"
#include "platform/mobile/channel_scanner_platform.h"
#include "platform/mobile/mobile_scanner_service.h"

namespace paginor {

std::unique_ptr<ScannerRepository>
ScannerServiceFactory::forPlatform(const PlatformCapabilities &capabilities,
                                   DesktopImportScannerService::ImageChooser imageChooser)
{
    if (capabilities.hasDocumentScanner) {
        // One object suits either service, since ChannelScannerPlatform implements both platform
        // interfaces. The chosen service shares ownership and keeps it alive.
        auto platform = std::make_shared<ChannelScannerPlatform>();
        if (capabilities.hostOs == HostOs::android)
            return std::make_unique<AndroidScannerService>(platform);
        return std::make_unique<MobileScannerService>(platform);
    }
    return std::make_unique<DesktopImportScannerService>(capabilities.hostOs == HostOs::macos, std::move(imageChooser));
}

} // namespace paginor
