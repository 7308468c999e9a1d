#pragma once

#include "infrastructure/services/capture/desktop_import_scanner_service.h"
#include "presentation/widgets/common/file_chooser.h"

namespace paginor {

// The desktop capture back-end's image chooser over the host's file chooser: one file or
// several, of the given extensions in any case. The chooser must outlive the answer.
DesktopImportScannerService::ImageChooser imageFileChooser(FileChooser &chooser);

} // namespace paginor
