#pragma once

#include "domain/repositories/scanner_repository.h"
#include "platform/mobile/mobile_scanner_platform.h"

#include <memory>

namespace paginor {

// The document scanner of the mobile hosts other than Android: asks for the camera first.
class MobileScannerService : public ScannerRepository
{
public:
    static constexpr int kDefaultPageLimit = 100;

    explicit MobileScannerService(std::shared_ptr<MobileScannerPlatform> platform);

    // Fails with ScannerPermissionDeniedException unless the camera is granted, and with
    // ScannerUnavailableException when the request or the scanner fails.
    QCoro::Task<QStringList> scan(std::optional<int> pageLimit = std::nullopt) override;

private:
    std::shared_ptr<MobileScannerPlatform> platform_;
};

} // namespace paginor
