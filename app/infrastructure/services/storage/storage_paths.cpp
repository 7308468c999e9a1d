/*
 * Containment is tested twice, by the path's text and by its real location, because a link inside
 * the documents folder can make a harmless-looking path lead elsewhere. Paths that do not exist
 * yet have no real location, so the folder checks climb to the deepest existing ancestor and test
 * that one. What callers get back is the normalised path, not the resolved one, so links in it
 * remain links.
 */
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
    // An empty name passes here; requireFileName refuses it separately, while requireFolderName
    // lets it through.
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
    // Empty parts are skipped, so "", "a//b" and "/a" pass, while "a/../b" is refused at its
    // second part.
    for (const QString &name : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        if (!isSafeComponent(name))
            throw ArgumentError(QStringLiteral("Pasta inválida."), QStringLiteral("relativeFolder"));
    }
}

namespace {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;

bool isOrIsBelow(const QString &path, const QString &base)
{
    return PathUtils::normalize(path) == PathUtils::normalize(base) || PathUtils::relativeTo(path, base);
}

// The deepest entry of `folder`'s path (itself included) that exists, a link counted as
// there even when it leads nowhere; `missing` gets the names below it, top first.
QString deepestExisting(const QString &folder, QStringList &missing)
{
    // With only "/d" existing, "/d/2024/03" climbs twice: `missing` becomes "03", then "2024",
    // "03", and "/d" is returned. The climb also ends where a path is its own parent, which would
    // otherwise loop for ever.
    QString existing = folder;
    while (StorageFiles::kindOf(existing, Links::noFollow) == Kind::missing) {
        const QString parent = StorageFiles::parentOf(existing);
        if (parent == existing)
            break;
        missing.prepend(StorageFiles::nameOf(existing));
        existing = parent;
    }
    return existing;
}

// The folder's deepest existing folder, when its real path is the documents folder's or below.
QString requireRealFolderInside(const QString &folder, const QString &documents, QStringList &missing)
{
    const QString normal = PathUtils::normalize(folder);
    if (!isOrIsBelow(normal, documents))
        throw FileSystemException::outsideDocuments(folder);
    const QString existing = deepestExisting(normal, missing);
    // canonicalFilePath is empty for a path that does not resolve, so a dangling link on the way,
    // or a documents folder that is missing, is refused.
    const QString real = QFileInfo(existing).canonicalFilePath();
    const QString realDocuments = QFileInfo(documents).canonicalFilePath();
    if (real.isEmpty() || realDocuments.isEmpty() || !isOrIsBelow(real, realDocuments))
        throw FileSystemException::outsideDocuments(folder);
    return existing;
}

} // namespace

QString requireInside(const QString &path, const QString &documents)
{
    const QString normal = PathUtils::normalize(path);
    if (!PathUtils::relativeTo(normal, documents))
        throw FileSystemException::outsideDocuments(path);
    // Only the parent is resolved. The last component may itself be a link to anywhere, which lets
    // callers delete or replace that link without touching its target.
    const QString realParent = QFileInfo(StorageFiles::parentOf(normal)).canonicalFilePath();
    if (realParent.isEmpty())
        return normal; // nothing there yet: nothing to reach through
    const QString realDocuments = QFileInfo(documents).canonicalFilePath();
    if (realParent != realDocuments && !PathUtils::relativeTo(realParent, realDocuments))
        throw FileSystemException::outsideDocuments(path);
    return normal;
}

QString requireFolderInside(const QString &folder, const QString &documents)
{
    QStringList missing;
    requireRealFolderInside(folder, documents, missing);
    return PathUtils::normalize(folder);
}

void makeFolderInside(const QString &folder, const QString &documents)
{
    QStringList missing;
    // `existing` has passed the real-path check, so the missing names start from a folder known to
    // lie inside.
    const QString existing = requireRealFolderInside(folder, documents, missing);
    if (!missing.isEmpty())
        StorageFiles::makeFoldersBelow(existing, missing);
}

} // namespace paginor::storage_paths
