#pragma once

#include "domain/entities/platform_capabilities.h"
#include "domain/repositories/scanner_repository.h"
#include "infrastructure/services/capture/desktop_import_scanner_service.h"

#include <memory>

namespace paginor {

// Chooses the run's capture back-end from the capability record.
class ScannerServiceFactory
{
public:
    // With a document scanner: Android's scanner on Android, else the other mobile one, both
    // over the scanner plug-in's channel; otherwise the desktop image chooser over
    // `imageChooser`, offering HEIC exactly on macOS.
    static std::unique_ptr<ScannerRepository> forPlatform(const PlatformCapabilities &capabilities,
                                                          DesktopImportScannerService::ImageChooser imageChooser);
};

} // namespace paginor
