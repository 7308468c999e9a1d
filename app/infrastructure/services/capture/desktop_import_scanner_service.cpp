/*
 * Offers a file chooser as a scanner: scan passes it the allowed extensions and cuts the answer to
 * the page limit. Its failures surface as scanner-unavailable errors.
 */
#include "infrastructure/services/capture/desktop_import_scanner_service.h"

#include "infrastructure/services/capture/scanner_unavailable_cause.h"

namespace paginor {

DesktopImportScannerService::DesktopImportScannerService(bool includeHeic, ImageChooser chooser)
    : includeHeic_(includeHeic)
    , chooser_(std::move(chooser))
{ }

QStringList DesktopImportScannerService::allowedExtensions() const
{
    QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    if (includeHeic_)
        extensions << QStringLiteral("heic") << QStringLiteral("heif");
    return extensions;
}

QCoro::Task<QStringList> DesktopImportScannerService::scan(std::optional<int> pageLimit)
{
    if (!chooser_)
        throw ScannerUnavailableException(QStringLiteral("no file chooser"));
    // A local copy stays valid while the coroutine is suspended, even if this object goes away.
    const ImageChooser chooser = chooser_;
    // No limit also compares unequal to 1, so it allows several files.
    const bool several = pageLimit != 1;
    QStringList chosen;
    try {
        chosen = co_await chooser(allowedExtensions(), several);
    } catch (...) {
        throw scannerUnavailableFrom(std::current_exception());
    }
    // With a limit of 2, three chosen files become the first two; a negative limit cuts nothing.
    if (pageLimit && *pageLimit >= 0 && chosen.size() > *pageLimit)
        chosen = chosen.mid(0, *pageLimit);
    co_return chosen;
}

} // namespace paginor
