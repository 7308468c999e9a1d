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

    // A path that lies outside the documents folder, by its text or on disk (through a link):
    // refused before anything is written there.
    static FileSystemException outsideDocuments(const QString &path);

    const QString &message() const { return message_; }
    const QString &path() const { return path_; }
    const std::optional<int> &osErrorCode() const { return osErrorCode_; }
    bool isOutsideDocuments() const { return outsideDocuments_; }

private:
    QString message_;
    QString path_;
    std::optional<int> osErrorCode_;
    bool outsideDocuments_ = false;
};

} // namespace paginor
