#include "infrastructure/services/storage/storage_paths.h"

#include "core/utils/path_utils.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QFileInfo>
#include <QStringList>

namespace paginor::storage_paths {

bool isSafeComponent(const QString &name)
{
    return name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(u'\0'));
}

void requireFileName(const QString &name)
{
    if (name.isEmpty() || !isSafeComponent(name))
        throw ArgumentError(QStringLiteral("Nome de arquivo inválido."), QStringLiteral("fileName"));
}

void requireFolderName(const std::optional<QString> &name, const QString &argument)
{
    if (name && !isSafeComponent(*name))
        throw ArgumentError(QStringLiteral("Pasta inválida."), argument);
}

void requireRelativeFolder(const QString &relativeFolder)
{
    for (const QString &name : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        if (!isSafeComponent(name))
            throw ArgumentError(QStringLiteral("Pasta inválida."), QStringLiteral("relativeFolder"));
    }
}

QString requireInside(const QString &path, const QString &documents)
{
    const QString normal = PathUtils::normalize(path);
    const auto outside = [&path] {
        return FileSystemException(QStringLiteral("O caminho está fora da pasta de documentos."), path);
    };
    if (!PathUtils::relativeTo(normal, documents))
        throw outside();
    const QString realParent = QFileInfo(StorageFiles::parentOf(normal)).canonicalFilePath();
    if (realParent.isEmpty())
        return normal; // nothing there yet: nothing to reach through
    const QString realDocuments = QFileInfo(documents).canonicalFilePath();
    if (realParent != realDocuments && !PathUtils::relativeTo(realParent, realDocuments))
        throw outside();
    return normal;
}

} // namespace paginor::storage_paths
