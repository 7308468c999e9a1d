/*
 * Each operation checks its arguments in the coroutine, then moves the disk work to a background
 * worker in a lambda that holds its own copies. Filing begins with filingFolder, whose
 * FilingFolder carries the documents path and the target folder into savePdf, savePdfMetadata and
 * fileExists, so the documents folder is not looked up again. Both writers repeat the containment
 * check in the worker, just before they write. commitPdfSet then hands the parts and deletions to
 * pdf_set_commit in a single worker call.
 */
#include "infrastructure/services/storage/storage_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/path_utils.h"
#include "domain/entities/argument_error.h"
#include "infrastructure/services/storage/pdf_set_commit.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/storage/storage_paths.h"

#include <QFile>
#include <QJsonDocument>

// Filing a document: the PDF and its side file written beside, then committed under their names
// (the parts of a generation as one set).

namespace paginor {

using Kind = StorageFiles::Kind;
using Links = StorageFiles::Links;
using storage_paths::makeFolderInside;
using storage_paths::requireFileName;
using storage_paths::requireFolderInside;
using storage_paths::requireInside;
using storage_paths::requireRelativeFolder;
using storage_paths::tempSuffix;

QCoro::Task<FilingFolder> StorageService::filingFolder(QString relativeFolder)
{
    requireRelativeFolder(relativeFolder);
    FilingFolder folder;
    folder.documents = co_await getDocumentsPath();
    folder.relative = relativeFolder;
    // Only a check: a folder that does not exist yet is accepted and stays unmade until savePdf
    // needs it.
    const auto check = [documents = folder.documents, relativeFolder] {
        return requireFolderInside(PathUtils::joinLogical(documents, relativeFolder), documents);
    };
    folder.absolute = co_await runInBackground(check);
    co_return folder;
}

QCoro::Task<QString> StorageService::savePdf(FilingFolder folder, QString fileName, QByteArray bytes)
{
    requireFileName(fileName);
    const auto work = [folder, fileName, bytes] {
        // The folder must be made first: requireInside compares real paths only when the parent
        // exists, and would otherwise settle for the path's text.
        makeFolderInside(folder.absolute, folder.documents);
        const QString path = requireInside(folder.pathOf(fileName), folder.documents);
        StorageFiles::writeSynced(path, bytes);
        return path;
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<void> StorageService::savePdfMetadata(FilingFolder folder, QString pdfPath, OrderedJson metadata)
{
    const auto sideFile = metadataPathFor(pdfPath);
    if (!sideFile)
        throw ArgumentError(QStringLiteral("Só PDFs têm metadados."), QStringLiteral("pdfPath"));
    const QByteArray text = metadata.toJson();
    const auto work = [documents = folder.documents, pdfPath, text] {
        // For "A.pdf" the target is "A.meta.json" and the temporary, derived from "A.pdf.tmp", is
        // "A.tmp.meta.json".
        const QString normal = requireInside(pdfPath, documents);
        // Written beside under the side-file name of "<pdf>.tmp", which the sweep recognises.
        StorageFiles::writeAtomically(*metadataPathFor(normal), *metadataPathFor(normal + tempSuffix), text);
    };
    co_await runInBackground(work);
}

QCoro::Task<std::optional<QJsonObject>> StorageService::loadPdfMetadata(QString pdfPath)
{
    const auto sideFile = metadataPathFor(pdfPath);
    if (!sideFile)
        co_return std::nullopt;
    const auto work = [path = *sideFile]() -> std::optional<QJsonObject> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        // Malformed JSON gives a null document, so it ends here like an array does: as no
        // metadata, not as an error.
        if (!document.isObject())
            return std::nullopt;
        return document.object();
    };
    co_return co_await runInBackground(work);
}

QCoro::Task<QList<PdfLeftBehind>> StorageService::commitPdfSet(QString documents, QList<PdfSetPart> parts,
                                                               QStringList deletions, PdfSetDraft draft)
{
    // Not inside a conditional expression: GCC 12 miscompiles a co_await there.
    QString draftRecord;
    if (draft == PdfSetDraft::filed)
        draftRecord = co_await draftRecordPath();
    // The draft record's path stays empty unless the set's draft is filed.
    const auto work = [documents, parts, deletions, draftRecord] {
        return pdf_set_commit::commit(documents, parts, deletions, draftRecord);
    };
    co_return co_await runInBackground(work);
}

// Both a commit and the start-up sweep ask for this path. A lookup that throws gives an empty
// path, just as when no lookup is set, so neither of them fails because of it.
QCoro::Task<QString> StorageService::draftRecordPath()
{
    if (!draftRecord_)
        co_return QString();
    QString path;
    try {
        path = co_await draftRecord_();
    } catch (...) {
        path.clear();
    }
    co_return path;
}

QCoro::Task<bool> StorageService::fileExists(FilingFolder folder, QString fileName)
{
    requireFileName(fileName);
    const auto work = [path = folder.pathOf(fileName)] {
        // A link to a regular file counts as existing; a folder or a dangling link under that name
        // does not.
        return StorageFiles::kindOf(path, Links::follow) == Kind::file;
    };
    co_return co_await runInBackground(work);
}

} // namespace paginor
