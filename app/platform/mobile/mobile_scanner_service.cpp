/*
 * Asks for the camera and, only once it is granted, runs the document scanner; no answer from the
 * scanner gives an empty list.
 */
#include "platform/mobile/mobile_scanner_service.h"

#include "domain/repositories/scanner_permission_denied_exception.h"
#include "infrastructure/services/capture/scanner_unavailable_cause.h"

namespace paginor {

MobileScannerService::MobileScannerService(std::shared_ptr<MobileScannerPlatform> platform)
    : platform_(std::move(platform))
{ }

QCoro::Task<QStringList> MobileScannerService::scan(std::optional<int> pageLimit)
{
    // Held by the coroutine itself, so the platform stays alive across both awaits.
    const std::shared_ptr<MobileScannerPlatform> platform = platform_;
    PermissionStatus permission = PermissionStatus::denied;
    try {
        permission = co_await platform->requestCameraPermission();
    } catch (...) {
        throw scannerUnavailableFrom(std::current_exception());
    }
    // Thrown outside the try blocks, so a refusal reaches the caller as it is and is not turned
    // into a scanner-unavailable failure.
    if (permission != PermissionStatus::granted)
        throw ScannerPermissionDeniedException();

    std::optional<QStringList> scanned;
    try {
        scanned = co_await platform->runDocumentScanner(pageLimit.value_or(kDefaultPageLimit));
    } catch (...) {
        throw scannerUnavailableFrom(std::current_exception());
    }
    co_return scanned.value_or(QStringList());
}

} // namespace paginor
