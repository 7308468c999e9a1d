#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// A folder could not be excluded from the system's backups.
class BackupExclusionException : public DomainExceptionOf<BackupExclusionException>
{
public:
    BackupExclusionException()
        : DomainExceptionOf(QStringLiteral("BackupExclusionException"))
    { }
};

} // namespace paginor
