#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "domain/entities/state_error.h"
#include "domain/repositories/file_system_exception.h"
#include "infrastructure/services/storage/documents_folder.h"
#include "infrastructure/services/storage/filed_documents.h"
#include "infrastructure/services/storage/pdf_set_commit.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>

// Deleting filed documents: one file, the files of a folder, the whole documents folder, and the
// start-up sweep that settles interrupted commits (of one PDF or of a set) and deletes stale
// temporaries.

namespace paginor {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;
using ListingErrors = StorageFiles::ListingErrors;
using storage_paths::requireFolderName;
using storage_paths::requireInside;
using storage_paths::tempSuffix;

namespace {

// Deletes a file inside the documents folder and its side file; links are deleted as links.
void deleteInside(const QString &path, const QString &documents)
{
    const QString normal = requireInside(path, documents);
    const auto sideFile = StorageService::metadataPathFor(normal);
    // A temporary's side file goes first: a pending side file whose PDF temporary is gone then
    // always means a commit under way, which the start-up sweep completes.
    if (sideFile && normal.endsWith(tempSuffix))
        StorageFiles::removeFile(*sideFile);
    StorageFiles::removeFile(normal);
    if (sideFile)
        StorageFiles::removeFile(*sideFile);
}

const QStringList &staleSuffixes()
{
    static const QStringList suffixes = {QStringLiteral(".pdf.tmp"), QStringLiteral(".jpg.tmp"),
                                         QStringLiteral(".tmp.meta.json")};
    return suffixes;
}

// The filed PDF that a pending side file (the side file of "<pdf>.tmp") belongs to, when the
// commit that moved the PDF into place was stopped before the side file followed: the PDF's
// temporary is gone and exactly one filed PDF of the folder has that pending side file.
std::optional<QString> committedPdfOf(const QString &pendingSideFile, const QSet<QString> &names)
{
    std::optional<QString> found;
    for (const QString &name : names) {
        const auto side = StorageService::metadataPathFor(name);
        if (side && name.endsWith(tempSuffix) && *side == pendingSideFile)
            return std::nullopt; // its temporary is still there: the commit never began
        if (name.endsWith(tempSuffix) || !side)
            continue;
        if (*StorageService::metadataPathFor(name + tempSuffix) == pendingSideFile) {
            if (found)
                return std::nullopt;
            found = name;
        }
    }
    return found;
}

// One folder of the start-up sweep: interrupted commits are completed, then the temporaries
// are deleted. Gives the number of files deleted.
int sweepFolder(const QString &folder, const QSet<QString> &names)
{
    int deleted = 0;
    QStringList stale;
    for (const QString &name : names) {
        if (std::none_of(staleSuffixes().begin(), staleSuffixes().end(),
                         [&name](const QString &suffix) { return name.endsWith(suffix); }))
            continue;
        const std::optional<QString> pdf =
            name.endsWith(QStringLiteral(".tmp.meta.json")) ? committedPdfOf(name, names) : std::nullopt;
        if (!pdf) {
            stale.append(name);
            continue;
        }
        try {
            StorageFiles::replace(PathUtils::joinLogical(folder, name),
                                  *StorageService::metadataPathFor(PathUtils::joinLogical(folder, *pdf)));
        } catch (const FileSystemException &) { }
    }
    // Pending side files first: should the sweep itself be stopped, no pending side file is
    // left without its PDF's temporary, which would read as a commit under way.
    std::stable_partition(stale.begin(), stale.end(),
                          [](const QString &name) { return name.endsWith(QStringLiteral(".tmp.meta.json")); });
    for (const QString &name : stale) {
        try {
            if (StorageFiles::removeFile(PathUtils::joinLogical(folder, name)))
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
    if (!parent || parent->trimmed().isEmpty() || !PathUtils::isAbsolute(*parent))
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
    const auto work = [documents = *documentsFolder] {
        int deleted = 0;
        try {
            // Sets of parts stopped half-way are finished or undone first, from their records.
            pdf_set_commit::settleAll(documents);
            QHash<QString, QSet<QString>> folders;
            StorageFiles::walkFiles(documents, true, Links::noFollow, ListingErrors::skip,
                                    [&folders](const StorageFiles::FileEntry &entry) {
                                        folders[StorageFiles::parentOf(entry.path)].insert(entry.name);
                                    });
            for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder)
                deleted += sweepFolder(folder.key(), folder.value());
        } catch (...) { }
        return deleted;
    };
    co_return co_await runInBackground(work);
}

} // namespace paginor
