#pragma once

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace paginor {

// The answer to a permission request.
enum class PermissionStatus { granted, denied, permanentlyDenied, restricted };

// What the mobile scanner back-end needs of the phone: the camera permission and the
// system's document scanner. Failures are ScannerPlatformExceptions.
class MobileScannerPlatform
{
public:
    virtual ~MobileScannerPlatform() = default;

    virtual QCoro::Task<PermissionStatus> requestCameraPermission() = 0;
    // The scanned page images in capture order, or none when the scanner gave no answer.
    virtual QCoro::Task<std::optional<QStringList>> runDocumentScanner(int pageLimit) = 0;
};

} // namespace paginor
