#pragma once

#include "domain/repositories/scanner_repository.h"
#include "platform/mobile/android_scanner_platform.h"

#include <memory>

namespace paginor {

// Android's document scanner: JPEG pages, its basic mode, no gallery import.
class AndroidScannerService : public ScannerRepository
{
public:
    static constexpr int kDefaultPageLimit = 100;
    // The platform's message when the user closes the scanner.
    static inline const QString kCancelledMessage = QStringLiteral("Operation cancelled");

    explicit AndroidScannerService(std::shared_ptr<AndroidScannerPlatform> platform);

    // Empty when the user closed the scanner; every other failure is a
    // ScannerUnavailableException.
    QCoro::Task<QStringList> scan(std::optional<int> pageLimit = std::nullopt) override;

private:
    std::shared_ptr<AndroidScannerPlatform> platform_;
};

} // namespace paginor
