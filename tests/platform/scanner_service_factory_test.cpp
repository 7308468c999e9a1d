/*
 * Builds a scanner service from each platform's capability record and casts it to the concrete
 * class to see which back-end was chosen. The desktop records share one class, so they are told
 * apart by its HEIC flag and the extensions it accepts.
 */
#include "platform/scanner_service_factory.h"

#include "infrastructure/services/capture/desktop_import_scanner_service.h"
#include "platform/mobile/android_scanner_service.h"
#include "platform/mobile/mobile_scanner_service.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// The chooser is only handed on: none is needed to tell the back-ends apart.
TEST(ScannerServiceFactory, ChoosesTheBackEndByCapabilityRecord)
{
    auto android = ScannerServiceFactory::forPlatform(PlatformCapabilities::forAndroid(), {});
    EXPECT_TRUE(dynamic_cast<AndroidScannerService *>(android.get()));
    auto ios = ScannerServiceFactory::forPlatform(PlatformCapabilities::forIos(), {});
    EXPECT_TRUE(dynamic_cast<MobileScannerService *>(ios.get()));

    struct Desktop
    {
        PlatformCapabilities record;
        bool heic;
    };
    for (const Desktop &desktop :
         {Desktop{PlatformCapabilities::forMacos(), true}, Desktop{PlatformCapabilities::forLinux(), false},
          Desktop{PlatformCapabilities::forWindows(), false}}) {
        auto scanner = ScannerServiceFactory::forPlatform(desktop.record, {});
        auto *chooser = dynamic_cast<DesktopImportScannerService *>(scanner.get());
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->includesHeic(), desktop.heic);
        // List equality respects order, so the two HEIC extensions have to follow the three common
        // ones: five entries for the macOS record, three for Linux and Windows.
        QStringList extensions{"jpg", "jpeg", "png"};
        if (desktop.heic)
            extensions << "heic"
                       << "heif";
        EXPECT_EQ(chooser->allowedExtensions(), extensions);
    }
}

} // namespace
} // namespace paginor
