#pragma once

#include <QCoroTask>
#include <QStringList>

namespace paginor {

struct AndroidScannerOptions
{
    int pageLimit = 100;
    bool jpegOnly = true;
    // The scanner's basic mode: no filters or editing inside it.
    bool basicMode = true;
    bool galleryImport = false;
};

// Android's document scanner. The user closing it fails with the message "Operation cancelled";
// failures are ScannerPlatformExceptions.
class AndroidScannerPlatform
{
public:
    virtual ~AndroidScannerPlatform() = default;

    // The page images in capture order.
    virtual QCoro::Task<QStringList> scan(AndroidScannerOptions options) = 0;
};

} // namespace paginor
