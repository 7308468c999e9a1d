/*
 * Reads a file in one go and turns a failed open or read into an exception with the path and, if
 * set, errno.
 */
#include "infrastructure/services/page_image_file.h"

#include "domain/repositories/file_system_exception.h"

#include <QFile>

#include <cerrno>
#include <optional>

namespace paginor {

QByteArray readPageImageFile(const QString &path)
{
    QFile file(path);
    // A successful call need not reset errno, so an older value could otherwise be reported as
    // this failure's.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemException(QStringLiteral("Não foi possível ler a imagem da página"), path,
                                  errno != 0 ? std::optional<int>(errno) : std::nullopt);
    errno = 0;
    QByteArray bytes = file.readAll();
    // readAll has no failure result; the error state tells an empty file from a failed read.
    if (file.error() != QFileDevice::NoError)
        throw FileSystemException(QStringLiteral("Não foi possível ler a imagem da página"), path,
                                  errno != 0 ? std::optional<int>(errno) : std::nullopt);
    return bytes;
}

} // namespace paginor
