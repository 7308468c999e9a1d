#include "infrastructure/services/storage/documents_folder.h"

#include "core/utils/path_utils.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/storage_files.h"

#include <QMutex>
#include <QMutexLocker>

namespace paginor {
namespace {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;

// Several operations ask for the folder at once at start-up; only one may move it.
QMutex g_moveLock;

int renameFolder(const QString &from, const QString &to)
{
    try {
        StorageFiles::renameNoReplace(from, to);
        return 0;
    } catch (const FileSystemException &error) {
        return error.osErrorCode().value_or(EIO);
    }
}

// When the rename is impossible (another volume, ...), the copy is assembled beside the
// documents folder and takes its name only once complete; the legacy folder goes last.
// A failed copy leaves the legacy folder whole and no documents folder, so the next access
// tries again.
void moveLegacy(const QString &legacy, const QString &documents, const QString &staging,
                const DocumentsFolder::RenameFolder &rename)
{
    if (rename(legacy, documents) == 0)
        return;
    StorageFiles::removeTree(staging); // left by an interrupted earlier attempt
    try {
        StorageFiles::copyTree(legacy, staging);
        StorageFiles::renameNoReplace(staging, documents);
    } catch (const FileSystemException &) {
        try {
            StorageFiles::removeTree(staging);
        } catch (const FileSystemException &) { }
        throw;
    }
    StorageFiles::removeTree(legacy);
}

} // namespace

const QString &DocumentsFolder::name()
{
    static const QString value = QStringLiteral("Paginor");
    return value;
}

const QString &DocumentsFolder::legacyName()
{
    static const QString value = QStringLiteral("TVLScan");
    return value;
}

const QString &DocumentsFolder::stagingName()
{
    static const QString value = QStringLiteral(".Paginor.partial");
    return value;
}

QString DocumentsFolder::ensure(const QString &parent)
{
    return ensure(parent, renameFolder);
}

QString DocumentsFolder::ensure(const QString &parent, const RenameFolder &rename)
{
    const QString documents = PathUtils::joinLogical(parent, name());
    const QString legacy = PathUtils::joinLogical(parent, legacyName());
    QMutexLocker lock(&g_moveLock);
    if (StorageFiles::kindOf(legacy, Links::follow) == Kind::folder
        && StorageFiles::kindOf(documents, Links::noFollow) == Kind::missing) {
        moveLegacy(legacy, documents, PathUtils::joinLogical(parent, stagingName()), rename);
    }
    StorageFiles::makePath(documents);
    return documents;
}

} // namespace paginor
