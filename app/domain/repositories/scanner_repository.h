#pragma once

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace paginor {

// Capture: the host's document scanner, or a chooser of image files on desktop hosts.
class ScannerRepository
{
public:
    virtual ~ScannerRepository() = default;

    // The captured or chosen image paths in order, at most `pageLimit` of them (1 means a
    // single image); empty when the user cancels. Fails with ScannerUnavailableException
    // or ScannerPermissionDeniedException.
    virtual QCoro::Task<QStringList> scan(std::optional<int> pageLimit = std::nullopt) = 0;
};

} // namespace paginor
