/*
 * Pins the capability record each host operating system gets: Linux flag by flag, macOS as a
 * whole, and the rest only by the host they name. The final checks run at compile time, so the
 * file builds only where the build host is Linux.
 */
#include "domain/entities/platform_capabilities.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(PlatformCapabilities, RecordsPerHost)
{
    constexpr PlatformCapabilities linux = PlatformCapabilities::forLinux();
    EXPECT_EQ(linux.hostOs, HostOs::linux);
    EXPECT_FALSE(linux.canPickFromCamera || linux.hasDocumentScanner || linux.hasGallery || linux.canShare);
    EXPECT_TRUE(linux.canImportPdf && linux.hasInAppPdfViewer && linux.isDesktop && linux.canRevealInFolder
                && linux.playsVideosInApp && linux.supportsFolderImport);

    // The flags are positional, so reordering fields in the struct changes their meaning here
    // while this still compiles.
    const PlatformCapabilities macos{HostOs::macos, false, false, false, true, true, true, true, true, true, true};
    EXPECT_EQ(PlatformCapabilities::forMacos(), macos);

    for (HostOs host : {HostOs::android, HostOs::ios, HostOs::linux, HostOs::macos, HostOs::windows}) {
        EXPECT_EQ(PlatformCapabilities::forHost(host).hostOs, host);
    }
    static_assert(buildHostOs() == HostOs::linux, "this build is made on Linux");
    static_assert(PlatformCapabilities::forHost(buildHostOs()) == PlatformCapabilities::forLinux());
}

} // namespace
} // namespace paginor
