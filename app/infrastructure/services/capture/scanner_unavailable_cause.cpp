/*
 * Turns a captured exception into a ScannerUnavailableException by rethrowing it and letting the
 * handlers pick the text by type.
 */
#include "infrastructure/services/capture/scanner_unavailable_cause.h"

#include "domain/repositories/domain_exception.h"
#include "infrastructure/services/capture/scanner_platform_exception.h"

namespace paginor {

ScannerUnavailableException scannerUnavailableFrom(std::exception_ptr failure)
{
    // The pointer must hold an exception, since rethrowing a null one is undefined.
    // ScannerPlatformException is itself a std::runtime_error, so its handler must precede the
    // std::exception one.
    try {
        std::rethrow_exception(failure);
    } catch (const ScannerPlatformException &error) {
        return ScannerUnavailableException(error.message());
    } catch (const DomainException &error) {
        return ScannerUnavailableException(error.toString());
    } catch (const std::exception &error) {
        return ScannerUnavailableException(QString::fromUtf8(error.what()));
    } catch (...) {
        return ScannerUnavailableException();
    }
}

} // namespace paginor
