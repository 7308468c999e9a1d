#pragma once

#include "domain/repositories/scanner_repository.h"

#include <functional>

namespace paginor {

// The desktop "scanner": the host's file chooser for image files.
class DesktopImportScannerService : public ScannerRepository
{
public:
    // The host's chooser for files with these extensions; `several` allows more than one.
    using ImageChooser = std::function<QCoro::Task<QStringList>(QStringList extensions, bool several)>;

    DesktopImportScannerService(bool includeHeic, ImageChooser chooser);

    // jpg, jpeg, png, then heic and heif when HEIC files are offered.
    QStringList allowedExtensions() const;
    bool includesHeic() const { return includeHeic_; }

    // Several files unless `pageLimit` is 1; the first `pageLimit` of them. Any failure of
    // the chooser, a missing one included, is a ScannerUnavailableException.
    QCoro::Task<QStringList> scan(std::optional<int> pageLimit = std::nullopt) override;

private:
    bool includeHeic_;
    ImageChooser chooser_;
};

} // namespace paginor
