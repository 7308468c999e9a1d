/*
 * Passes one scan request to the platform object and sorts the outcome: paths go back as they
 * came, a scanner closed by the user becomes an empty list, and other failures leave as the
 * exception built by scannerUnavailableFrom.
 */
#include "platform/mobile/android_scanner_service.h"

#include "infrastructure/services/capture/scanner_platform_exception.h"
#include "infrastructure/services/capture/scanner_unavailable_cause.h"

namespace paginor {

AndroidScannerService::AndroidScannerService(std::shared_ptr<AndroidScannerPlatform> platform)
    : platform_(std::move(platform))
{ }

QCoro::Task<QStringList> AndroidScannerService::scan(std::optional<int> pageLimit)
{
    // The coroutine keeps its own reference, so the platform outlives the await even if the
    // service is destroyed meanwhile.
    const std::shared_ptr<AndroidScannerPlatform> platform = platform_;
    AndroidScannerOptions options;
    options.pageLimit = pageLimit.value_or(kDefaultPageLimit);
    std::exception_ptr failure;
    try {
        co_return co_await platform->scan(options);
    } catch (const ScannerPlatformException &error) {
        if (error.message() == kCancelledMessage)
            co_return QStringList();
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    throw scannerUnavailableFrom(failure);
}

} // namespace paginor
