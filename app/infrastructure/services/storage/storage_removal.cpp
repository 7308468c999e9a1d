#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "core/utils/white_space.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/documents_folder.h"
#include "infrastructure/services/storage/filed_documents.h"
#include "infrastructure/services/storage/pdf_set_commit.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QSet>

#include <algorithm>
#include <cerrno>

// Deleting filed documents: one file, the files of a folder, the whole documents folder, and the
// start-up sweep that settles interrupted set commits and deletes stale temporaries.

namespace paginor {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;
using ListingErrors = StorageFiles::ListingErrors;
using storage_paths::requireFolderName;
using storage_paths::requireInside;

namespace {

// Deletes a file inside the documents folder and its side file; links are deleted as links.
// The side file goes first, so that none is ever left without its PDF.
void deleteInside(const QString &path, const QString &documents)
{
    const QString normal = requireInside(path, documents);
    if (const auto sideFile = StorageService::metadataPathFor(normal))
        StorageFiles::removeFile(*sideFile);
    StorageFiles::removeFile(normal);
}

const QStringList &staleSuffixes()
{
    static const QStringList suffixes = {QStringLiteral(".pdf.tmp"), QStringLiteral(".jpg.tmp"),
                                         QStringLiteral(".tmp.meta.json")};
    return suffixes;
}

bool isStale(const QString &name)
{
    return std::any_of(staleSuffixes().begin(), staleSuffixes().end(),
                       [&name](const QString &suffix) { return name.endsWith(suffix); });
}

// The temporaries below the documents folder, but those of a set a live run commits. Pending
// side files first: should the sweep itself be stopped, no pending side file is left without
// its PDF's temporary. Gives the number of files deleted.
int deleteStale(const QString &documents, const QSet<QString> &live)
{
    QStringList stale;
    StorageFiles::walkFiles(documents, true, Links::noFollow, ListingErrors::skip,
                            [&](const StorageFiles::FileEntry &entry) {
                                if (isStale(entry.name) && !live.contains(entry.path))
                                    stale.append(entry.path);
                            });
    std::stable_partition(stale.begin(), stale.end(),
                          [](const QString &path) { return path.endsWith(QStringLiteral(".tmp.meta.json")); });
    int deleted = 0;
    for (const QString &path : stale) {
        try {
            if (StorageFiles::removeFile(path))
                ++deleted;
        } catch (const FileSystemException &) { }
    }
    return deleted;
}

} // namespace

QCoro::Task<void> StorageService::deleteFile(QString path)
{
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, path] { deleteInside(path, documents); };
    co_await runInBackground(work);
}

QCoro::Task<int> StorageService::deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                                   std::optional<QString> month, std::optional<int> year)
{
    requireFolderName(department, QStringLiteral("department"));
    requireFolderName(month, QStringLiteral("month"));
    if (!department && !locality)
        co_return 0;
    const QString documents = co_await getDocumentsPath();
    const auto work = [documents, department, locality, month, year] {
        const QList<PdfFileInfo> records = filed_documents::ofFolder(documents, department, locality, month, year);
        QSet<QString> folders;
        for (const PdfFileInfo &record : records) {
            deleteInside(record.path, documents);
            for (QString folder = StorageFiles::parentOf(record.path); PathUtils::relativeTo(folder, documents);
                 folder = StorageFiles::parentOf(folder)) {
                folders.insert(folder);
            }
        }
        // Deepest first, so that each folder comes before its parents; only empty ones go.
        QStringList candidates(folders.begin(), folders.end());
        std::sort(candidates.begin(), candidates.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &folder : candidates)
            StorageFiles::removeEmptyFolder(folder);
        return int(records.size());
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::clearAllFiles()
{
    // Emptying the wrong folder would be unrecoverable: only the "Paginor" folder directly in a
    // real home folder (or the platform's folder on mobile hosts) is ever emptied.
    std::optional<QString> parent;
    if (locator_.hostOs() == HostOs::android || locator_.hostOs() == HostOs::ios) {
        parent = co_await locator_.parentDirectory();
    } else {
        parent = DocumentsRootLocator::desktopHome(locator_.hostOs(), locator_.environment());
    }
    if (!parent || WhiteSpace::isBlank(*parent) || !PathUtils::isAbsolute(*parent))
        throw StateError(QStringLiteral("Pasta pessoal indefinida."));
    const QString documents = co_await getDocumentsPath();
    const QString expected = PathUtils::joinLogical(PathUtils::normalize(*parent), DocumentsFolder::name());
    if (PathUtils::normalize(documents) != expected)
        throw StateError(QStringLiteral("Pasta de documentos inesperada."));
    const auto work = [documents] {
        if (StorageFiles::kindOf(documents, Links::noFollow) != Kind::folder)
            throw FileSystemException(QStringLiteral("A pasta de documentos não é uma pasta."), documents, ENOTDIR);
        for (const QString &name : StorageFiles::entryNames(documents))
            StorageFiles::removeTree(PathUtils::joinLogical(documents, name));
    };
    co_await runInBackground(work);
}

QCoro::Task<int> StorageService::clearStaleTempFiles()
{
    const std::optional<QString> documentsFolder = co_await documentsPathIfAny();
    if (!documentsFolder)
        co_return 0;
    const QString draftRecord = co_await draftRecordPath();
    const auto work = [documents = *documentsFolder, draftRecord] {
        int deleted = 0;
        try {
            // Sets stopped half-way are finished or undone first, from their records.
            const pdf_set_commit::Settled settled = pdf_set_commit::settleAll(documents, draftRecord);
            deleted = deleteStale(documents, settled.live);
        } catch (...) { }
        return deleted;
    };
    co_return co_await runInBackground(work);
}

} // namespace paginor
