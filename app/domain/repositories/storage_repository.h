#pragma once

#include "core/utils/ordered_json.h"
#include "domain/entities/filing_folder.h"
#include "domain/entities/pdf_file_info.h"
#include "domain/repositories/piedade_file_output.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

// How a committed PDF meets a file already at its final name: `replace` renames over it,
// `noReplace` fails (EEXIST) and leaves it untouched. The side file always replaces.
enum class PdfCommitMode { replace, noReplace };

// Whether a set of PDFs is the open document filed: then its draft's record goes with the set
// in place (its page images stay), as one with it, and comes back when the set is undone.
enum class PdfSetDraft { untouched, filed };

// One PDF of a set written under its temporary name (its side file beside, under the side-file
// name of the temporary), the name it is to be filed under and how it meets a file there.
struct PdfSetPart
{
    QString temporaryPath;
    QString finalPath;
    PdfCommitMode mode = PdfCommitMode::noReplace;
};

// A file that a set commit was to delete and could not: its path and why.
struct PdfLeftBehind
{
    QString path;
    QString reason;
};

// The documents store: the "Paginor" folder tree of filed PDFs, their side files and the
// Piedade files, plus the sizes of the caches. Relative folders are written with "/".
// File failures are FileSystemException (keeping errno). Arguments by value (coroutines).
class StorageRepository
{
public:
    virtual ~StorageRepository() = default;

    // The documents folder, created (and moved from its legacy name) when needed.
    virtual QCoro::Task<QString> getDocumentsPath() = 0;

    // Listings of filed documents.
    virtual QCoro::Task<QList<PdfFileInfo>> getRecentFiles(int count) = 0;
    virtual QCoro::Task<QStringList> getLocalities() = 0;
    virtual QCoro::Task<QStringList> getDepartments(QString locality) = 0;
    virtual QCoro::Task<QList<int>> getYears(QString department, std::optional<QString> locality = std::nullopt) = 0;
    virtual QCoro::Task<QStringList> getMonths(int year, std::optional<QString> department = std::nullopt,
                                               std::optional<QString> locality = std::nullopt) = 0;
    virtual QCoro::Task<QList<PdfFileInfo>> getFiles(QString department, int year, QString month,
                                                     std::optional<QString> locality = std::nullopt) = 0;
    virtual QCoro::Task<QList<PdfFileInfo>> listFolderFiles(std::optional<QString> department,
                                                            std::optional<QString> locality,
                                                            std::optional<QString> month, std::optional<int> year) = 0;
    virtual QCoro::Task<QSet<QString>> listFileNames(QString relativeFolder) = 0;

    // Sizes and cache maintenance; these never fail.
    virtual QCoro::Task<qint64> getDocumentsSize() = 0;
    virtual QCoro::Task<qint64> getCacheSize() = 0;
    virtual QCoro::Task<qint64> clearTempCache() = 0;

    // Writes, commits and deletes.
    // `relativeFolder` below the documents folder, resolved once for the writes of one filing:
    // the real path of its deepest existing folder must lie within the documents folder's real
    // path, so that a link to a folder elsewhere is refused before anything is written
    // (FileSystemException::outsideDocuments). Creates nothing but the documents folder.
    virtual QCoro::Task<FilingFolder> filingFolder(QString relativeFolder) = 0;
    // Writes the file into the folder, made first where missing (never through a link) and
    // checked again to lie inside the documents folder; answers its path.
    virtual QCoro::Task<QString> savePdf(FilingFolder folder, QString fileName, QByteArray bytes) = 0;
    virtual QCoro::Task<void> savePdfMetadata(FilingFolder folder, QString pdfPath, OrderedJson metadata) = 0;
    virtual QCoro::Task<std::optional<QJsonObject>> loadPdfMetadata(QString pdfPath) = 0;
    // Commits the PDFs of one generation as one: either every part takes its final name (each
    // with its side file) or none does, whatever stops the program on the way. A small record
    // of the set is written beside the first part before the first rename and removed after
    // the last step; the start-up sweep finishes a set whose every temporary was renamed, and
    // undoes any other, from that record and what is on disk. A part in `replace` mode takes
    // the place of the file at its name, which is kept aside until the whole set is in place;
    // in `noReplace` mode a taken name fails the set. On failure the set is undone, its
    // temporaries deleted, and the error thrown. Once the set is in place, each of
    // `deletions` (filed PDFs the set replaces under other names) is deleted with its side
    // file; one that cannot be is left and given back with the reason, not thrown. While the
    // set moves, its record is locked by this run: a start-up sweep of another run leaves it
    // alone. `documents`: the documents folder, as a FilingFolder gives it.
    virtual QCoro::Task<QList<PdfLeftBehind>> commitPdfSet(QString documents, QList<PdfSetPart> parts,
                                                           QStringList deletions,
                                                           PdfSetDraft draft = PdfSetDraft::untouched) = 0;
    virtual QCoro::Task<bool> fileExists(FilingFolder folder, QString fileName) = 0;
    // The same calls for a single write, the folder resolved first.
    QCoro::Task<QString> savePdf(QString relativeFolder, QString fileName, QByteArray bytes);
    QCoro::Task<void> savePdfMetadata(QString pdfPath, OrderedJson metadata);
    QCoro::Task<QList<PdfLeftBehind>> commitPdfSet(QList<PdfSetPart> parts, QStringList deletions,
                                                   PdfSetDraft draft = PdfSetDraft::untouched);
    QCoro::Task<bool> fileExists(QString relativeFolder, QString fileName);
    virtual QCoro::Task<void> deleteFile(QString path) = 0;
    virtual QCoro::Task<int> deleteFolderFiles(std::optional<QString> department, std::optional<QString> locality,
                                               std::optional<QString> month, std::optional<int> year) = 0;
    virtual QCoro::Task<void> clearAllFiles() = 0;
    virtual QCoro::Task<int> clearStaleTempFiles() = 0;
    // All or nothing, committed as one set (as commitPdfSet, never replacing a file), so that
    // a kill on the way leaves the whole batch or none after the next start; `isCurrent`
    // answers whether the asking batch is still the current one.
    virtual QCoro::Task<QStringList> savePiedadeFiles(QString relativeFolder, QList<PiedadeFileOutput> outputs,
                                                      std::function<bool()> isCurrent) = 0;
};

} // namespace paginor
