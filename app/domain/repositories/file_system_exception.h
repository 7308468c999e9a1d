#pragma once

#include "domain/repositories/domain_exception.h"

#include <optional>

namespace paginor {

// A failed file-system operation. Keeps the operating system's error code (errno) when
// there is one, so that a full disk (ENOSPC) can be told apart for the user.
class FileSystemException : public DomainExceptionOf<FileSystemException>
{
public:
    FileSystemException(const QString &message, const QString &path, std::optional<int> osErrorCode = std::nullopt);

    const QString &message() const { return message_; }
    const QString &path() const { return path_; }
    const std::optional<int> &osErrorCode() const { return osErrorCode_; }

private:
    QString message_;
    QString path_;
    std::optional<int> osErrorCode_;
};

} // namespace paginor
