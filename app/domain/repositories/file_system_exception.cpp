/*
 * Builds the log text of a file-system failure once, at construction, and keeps the message, path
 * and error code beside it so that callers can test them without parsing the text.
 */
#include "domain/repositories/file_system_exception.h"

namespace paginor {
namespace {

// Path and code appear only when known: "x", "/a" and 28 give "FileSystemException(x, path = '/a',
// errno = 28)". Each piece is formatted separately, so a "%1" inside a path is not replaced by the
// code.
QString describe(const QString &message, const QString &path, std::optional<int> code)
{
    QString text = QStringLiteral("FileSystemException(") + message;
    if (!path.isEmpty()) {
        text += QStringLiteral(", path = '%1'").arg(path);
    }
    if (code) {
        text += QStringLiteral(", errno = %1").arg(*code);
    }
    return text + QLatin1Char(')');
}

} // namespace

FileSystemException::FileSystemException(const QString &message, const QString &path, std::optional<int> osErrorCode)
    : DomainExceptionOf(describe(message, path, osErrorCode))
    , message_(message)
    , path_(path)
    , osErrorCode_(osErrorCode)
{ }

// The only place that sets the flag. No error code is given, because the refusal does not come
// from the operating system.
FileSystemException FileSystemException::outsideDocuments(const QString &path)
{
    FileSystemException error(QStringLiteral("O caminho está fora da pasta de documentos."), path);
    error.outsideDocuments_ = true;
    return error;
}

} // namespace paginor
