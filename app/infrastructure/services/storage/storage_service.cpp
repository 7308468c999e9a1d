/*
 * Supplies what the other storage operations build on: the documents folder, the description of a
 * filed document read from its path, and the name of its side file. getDocumentsPath asks the
 * locator for the parent, then ensures the folder in a background worker, and does so on each
 * call. Settings are passed straight to the preference store.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "core/utils/whole_number.h"
#include "domain/entities/home_folder.h"
#include "domain/services/pdf_file_name_parser.h"
#include "domain/services/piedade_naming.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/documents_folder.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QStandardPaths>

#include <utility>

// The documents store: its collaborators, the documents folder, the record of a filed document
// and the settings it hands to the preference store.

namespace paginor {

using storage_paths::jpgExtension;
using storage_paths::pdfExtension;

StorageService::StorageService(PreferencesService &preferences, BackupExclusionRepository &backupExclusion,
                               DocumentsRootLocator locator)
    : preferences_(preferences)
    , backupExclusion_(backupExclusion)
    , locator_(std::move(locator))
{ }

// Reads the path from its end, so the depth of the documents folder does not matter:
// "/home/u/Paginor/Obras/2024/03/A.pdf" gives name "A.pdf", month "03", year 2024 and department
// "Obras". Fewer than four parts, or a year that is not a whole number, gives nothing.
std::optional<PdfFileInfo> StorageService::fileInfoFor(const QString &path, const QDateTime &modified, qint64 size)
{
    const QStringList parts = PathContext::host().split(path);
    const qsizetype count = parts.size();
    if (count < 4)
        return std::nullopt;
    const QString &name = parts[count - 1];
    const QString &month = parts[count - 2];
    const QString &department = parts[count - 4];
    const auto year = parseWholeNumber<int>(parts[count - 3]);
    if (!year)
        return std::nullopt;

    PdfFileInfo info;
    info.path = path;
    info.name = name;
    info.department = department;
    info.year = *year;
    info.month = month;
    info.modified = modified;
    info.size = size;
    info.isPiedade =
        department == PiedadeNaming::folderName() && (name.endsWith(jpgExtension) || PiedadeNaming::isFileName(name));
    // Piedade files take the fixed root label; for the others the locality is parsed out of the
    // file name.
    info.locality = info.isPiedade ? HomeFolder::rootLabel : PdfFileNameParser::extractLocality(name, department);
    return info;
}

// Only the last component is searched, so a folder named "x.pdf" does not count. The match is
// case-sensitive: "A.PDF" has no side file. Text after the extension is kept, which turns
// "A.pdf.tmp" into "A.tmp.meta.json" and keeps a temporary's side file apart from the final one.
std::optional<QString> StorageService::metadataPathFor(const QString &path)
{
    const PathContext context = PathContext::host();
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !context.isSeparator(path[nameStart - 1]))
        --nameStart;
    const QString name = path.mid(nameStart);
    // Only the last ".pdf" comes out, so A.pdf.x.pdf and A.x.pdf keep side files of their own.
    const qsizetype extension = name.lastIndexOf(pdfExtension);
    if (extension < 0)
        return std::nullopt;
    return path.left(nameStart) + name.left(extension) + name.mid(extension + pdfExtension.size())
        + QStringLiteral(".meta.json");
}

QCoro::Task<void> StorageService::copyDirectory(QString source, QString target)
{
    const auto work = [source, target] { StorageFiles::copyTree(source, target); };
    co_await runInBackground(work);
}

QStringList StorageService::cacheFolders()
{
    return {AppTempDir::root(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QCoro::Task<QString> StorageService::getDocumentsPath()
{
    const QString parent = co_await locator_.parentDirectory();
    const auto work = [parent] { return DocumentsFolder::ensure(parent); };
    co_return co_await runInBackground(work);
}

// Turns any failure to find or ensure the folder into an empty result, so that the start-up sweep
// can end quietly with nothing deleted.
QCoro::Task<std::optional<QString>> StorageService::documentsPathIfAny()
{
    try {
        co_return co_await getDocumentsPath();
    } catch (...) {
        co_return std::nullopt;
    }
}

// Not a coroutine itself: the preference store's own task goes to the caller, who awaits it
// directly.
QCoro::Task<QVariant> StorageService::loadValue(QString key)
{
    return preferences_.loadValue(key);
}

QCoro::Task<void> StorageService::storeValue(QString key, QVariant value)
{
    return preferences_.storeValue(key, value);
}

} // namespace paginor
