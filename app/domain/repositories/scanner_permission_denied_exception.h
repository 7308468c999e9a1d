#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// The user refused the camera permission.
class ScannerPermissionDeniedException : public DomainExceptionOf<ScannerPermissionDeniedException>
{
public:
    ScannerPermissionDeniedException()
        : DomainExceptionOf(QStringLiteral("ScannerPermissionDeniedException()"))
    { }
};

} // namespace paginor
