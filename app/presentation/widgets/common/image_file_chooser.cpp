/*
 * Adapts the host's file chooser to the function the import service calls, with one filter built
 * from the extensions it passes.
 */
#include "presentation/widgets/common/image_file_chooser.h"

namespace paginor {

DesktopImportScannerService::ImageChooser imageFileChooser(FileChooser &chooser)
{
    // The returned function holds only this pointer, so its copies share one chooser.
    FileChooser *host = &chooser;
    return [host](QStringList extensions, bool several) {
        FileChoice choice;
        choice.mode = several ? FileChoice::Mode::files : FileChoice::Mode::file;
        choice.title = QStringLiteral("Importar imagens");
        choice.filters = {FileFilter{QStringLiteral("Imagens"), std::move(extensions)}};
        return host->choose(std::move(choice));
    };
}

} // namespace paginor
