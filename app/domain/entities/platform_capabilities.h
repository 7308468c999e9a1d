/*
 * Describes each host as a plain record of flags that can be built at compile time. forHost picks
 * the record for a host, and the named functions supply the values. The three desktop records
 * differ from one another only in the host and, on Linux, in sharing; the two mobile records
 * differ only in the host.
 */
#pragma once

#include "domain/entities/host_os.h"

namespace paginor {

// What the host offers, fixed per build; screens and the composition root branch on it
// instead of asking the operating system.
struct PlatformCapabilities
{
    // A default-constructed record names Linux but has every flag off, so it is not equal to
    // forLinux().
    HostOs hostOs = HostOs::linux;
    bool canPickFromCamera = false;
    bool hasDocumentScanner = false;
    bool hasGallery = false;
    bool canImportPdf = false;
    bool hasInAppPdfViewer = false;
    bool canShare = false;
    bool isDesktop = false;
    bool canRevealInFolder = false;
    bool playsVideosInApp = false;
    bool supportsFolderImport = false;

    // The record of each host's build.
    static constexpr PlatformCapabilities forMacos()
    {
        // Values are matched to the fields by position. As the flags are all bool, inserting or
        // moving a field shifts their meaning without a compile error, so the five records must be
        // updated together with the field list.
        return {HostOs::macos, false, false, false, true, true, true, true, true, true, true};
    }
    // No system share sheet on Linux.
    static constexpr PlatformCapabilities forLinux()
    {
        return {HostOs::linux, false, false, false, true, true, false, true, true, true, true};
    }
    static constexpr PlatformCapabilities forWindows()
    {
        return {HostOs::windows, false, false, false, true, true, true, true, true, true, true};
    }
    static constexpr PlatformCapabilities forIos()
    {
        return {HostOs::ios, true, true, true, true, true, true, false, false, true, false};
    }
    static constexpr PlatformCapabilities forAndroid()
    {
        return {HostOs::android, true, true, true, true, true, true, false, false, true, false};
    }
    static constexpr PlatformCapabilities forHost(HostOs host)
    {
        // There is no default case, which lets compilers warn when a new host is not handled.
        // Linux leaves the switch and shares the final return, which also gives a result for a
        // value outside the enum.
        switch (host) {
        case HostOs::android:
            return forAndroid();
        case HostOs::ios:
            return forIos();
        case HostOs::macos:
            return forMacos();
        case HostOs::windows:
            return forWindows();
        case HostOs::linux:
            break;
        }
        return forLinux();
    }

    friend constexpr bool operator==(const PlatformCapabilities &, const PlatformCapabilities &) = default;
};

} // namespace paginor
