#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/filing_folder.h"
#include "domain/entities/pdf_generation_result.h"
#include "domain/entities/pdf_metadata.h"
#include "domain/repositories/pdf_repository.h"
#include "domain/repositories/storage_repository.h"
#include "domain/services/recognition_cache.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

class AppSettingsStore;
class StorageRepository;
class TextRecognitionRepository;

// Where the text recognition of a filing stands, told before each page and once at its end.
struct RecognitionProgress
{
    // The page being read, counted from 1; none once recognition has ended.
    std::optional<int> page;
    int pageCount = 0;
    // Pages read so far that got no text layer.
    int failedPages = 0;

    friend bool operator==(const RecognitionProgress &, const RecognitionProgress &) = default;
};

// What a filing saved.
struct FilingOutcome
{
    // Absolute paths, in part order; never empty.
    QStringList savedPaths;
    // Some edited PDF that the new files replace could not be deleted.
    bool sourceLeftBehind = false;
    // For a staged filing: its parts, written under their temporary names, still to commit.
    QList<PdfSetPart> staged;
};

// Files the pages of a document as PDF files in its folder: recognises their text (with a
// cache keyed by render key), has the PDF writer split the document into parts when it is too
// large, picks a free or replaceable name for every part, writes each part and its side file
// under a temporary name, then commits them all as one set (all parts or none, even across a
// crash), together with the removal of the files it replaces. A failed filing throws and
// leaves no file of its own behind. It also estimates a filing's size and parts and deletes a
// filed PDF; what the screens read of filed PDFs is FiledPdfReader's.
// One filing at a time: two at once would claim the same free name.
class DocumentFilingService
{
public:
    static constexpr int kOcrCacheCapacity = 200;

    using ProgressListener = std::function<void(const RecognitionProgress &)>;

    // A part's file name and whether it was free when chosen.
    struct PartName
    {
        bool isNew = true;
        QString name;

        friend bool operator==(const PartName &, const PartName &) = default;
    };

    DocumentFilingService(StorageRepository &storage, AppSettingsStore &settings, PdfRepository &pdf,
                          TextRecognitionRepository &recognizer);

    // Files a new document under the form's name, or a further numbered one when it is taken;
    // `overwriteBase` replaces an existing file of the form's name instead. `draft`: whether
    // this is the open document, whose draft goes with the commit (PdfSetDraft).
    QCoro::Task<FilingOutcome> fileDocument(bool overwriteBase, DocumentFormData formData, bool showCover,
                                            QList<DocumentPage> pages, ProgressListener progress,
                                            PdfSetDraft draft = PdfSetDraft::untouched);
    // Files a document loaded from filed PDFs in their place: a single part keeps the name of
    // a single source still named by the form; the sources that are not overwritten go.
    QCoro::Task<FilingOutcome> fileReplacing(QStringList sourcePaths, DocumentFormData formData, bool showCover,
                                             QList<DocumentPage> pages, ProgressListener progress,
                                             PdfSetDraft draft = PdfSetDraft::untouched);
    // As fileDocument for a new name, without the commit: the parts stay under their temporary
    // names (FilingOutcome::staged), so that the documents of several stagings are committed
    // as one set (commitStaged) or dropped (dropStaged). The paths in `taken` (final paths of
    // earlier stagings) count as taken names.
    QCoro::Task<FilingOutcome> stageDocument(DocumentFormData formData, bool showCover, QList<DocumentPage> pages,
                                             ProgressListener progress, QSet<QString> taken);
    // Commits staged parts as one set with the deletion of `deletions` (commitPdfSet).
    QCoro::Task<QList<PdfLeftBehind>> commitStaged(QList<PdfSetPart> parts, QStringList deletions);
    // Deletes the temporaries of staged parts, each with its side file; never fails.
    QCoro::Task<void> dropStaged(QList<PdfSetPart> parts);

    // Estimates without text layers.
    qint64 estimateSizeBytes(const QList<DocumentPage> &pages) const;
    int estimatePartsCount(const QList<DocumentPage> &pages) const;
    // The PDF and its side file.
    QCoro::Task<void> deletePdf(QString path);

    void clearOcrCache();
    // Render keys in the cache, least recently used first.
    QStringList ocrCacheKeys() const;

private:
    // A document recognised and written, before its parts are named.
    struct Written
    {
        std::optional<TextLayers> textLayers;
        PdfGenerationResult result;
    };

    // Where a filing goes, computed once when it starts, before anything is recognised or
    // written: the form's folder as the store resolved and checked it, and the form's file
    // name with and without ".pdf". The steps below take it, not the form.
    struct FilingTarget
    {
        FilingFolder folder;
        QString fileName;
        QString baseName;
    };

    // Refuses a department that names no folder; a folder outside the documents folder
    // fails in the store (FileSystemException::outsideDocuments).
    QCoro::Task<FilingTarget> _targetOf(DocumentFormData formData);
    QCoro::Task<Written> _write(DocumentFormData formData, bool showCover, QList<DocumentPage> pages,
                                ProgressListener progress);
    QCoro::Task<std::optional<TextLayers>> _recognize(DocumentFormData formData, QList<DocumentPage> pages,
                                                      ProgressListener progress);
    QCoro::Task<bool> _searchable();
    // The names of the parts; a name whose path is in `taken` counts as taken.
    QCoro::Task<QList<PartName>> _namesFor(FilingTarget target, int count, bool overwriteBase = false,
                                           QSet<QString> replaceable = {}, QSet<QString> taken = {});
    // `_namesFor`'s step: the part name `name` gives, or none when it is taken.
    QCoro::Task<std::optional<PartName>> _claim(FilingTarget target, QString name, bool force,
                                                QSet<QString> replaceable, QSet<QString> taken);
    // What a commit filed, in part order, and the files it was to delete and could not.
    struct Saved
    {
        QStringList paths;
        QList<PdfLeftBehind> leftBehind;
    };

    // Writes every part and its side file under temporary names, then commits them as one set
    // together with the deletion of `deletions` (StorageRepository::commitPdfSet).
    QCoro::Task<Saved> _saveParts(FilingTarget target, QList<DocumentPage> pages, PdfGenerationResult result,
                                  QList<PartName> names, bool showCover, std::optional<TextLayers> textLayers,
                                  QStringList deletions, PdfSetDraft draft);
    // `_saveParts` without the commit: the parts under their temporary names, in part order.
    // A failure deletes what it wrote.
    QCoro::Task<QList<PdfSetPart>> _writeParts(FilingTarget target, QList<DocumentPage> pages,
                                               PdfGenerationResult result, QList<PartName> names, bool showCover,
                                               std::optional<TextLayers> textLayers);
    QCoro::Task<void> _deleteQuietly(QStringList paths);
    // The path of the form's plain name when no part takes that name: an overwriting
    // generation filed in numbered parts deletes the file there.
    static std::optional<QString> _replacedBase(const FilingTarget &target, const QList<PartName> &names);
    // Whether the source lies in the target's folder under the target's name, numbered or not.
    static bool _isSameDocument(const QString &sourcePath, const FilingTarget &target);
    StorageRepository &storage_;
    AppSettingsStore &settings_;
    PdfRepository &pdf_;
    TextRecognitionRepository &recognizer_;
    RecognitionCache ocrCache_{kOcrCacheCapacity};
};

} // namespace paginor
