#pragma once

#include "domain/entities/folder_import_error.h"
#include "domain/repositories/domain_exception.h"

namespace paginor {

// A folder import that failed as a whole; the folder prompt turns the kind into its message.
class FolderImportException : public DomainExceptionOf<FolderImportException>
{
public:
    explicit FolderImportException(FolderImportError kind)
        : DomainExceptionOf(QStringLiteral("FolderImportException(") + folderImportErrorName(kind) + QLatin1Char(')'))
        , kind_(kind)
    { }

    FolderImportError kind() const { return kind_; }

private:
    FolderImportError kind_;
};

} // namespace paginor
