/*
 * Turns a form and its pages into filed PDFs in a fixed order: resolve the target folder and name,
 * recognise the text, generate the parts, claim a name for each part, write the parts under
 * temporary names, commit. `fileDocument` and `fileReplacing` run the whole path and differ in
 * which existing files they may overwrite or delete; `stageDocument` stops before the commit and
 * leaves that to `commitStaged` or `dropStaged`. The recognition cache outlives a filing, so a
 * later one can reuse the text of pages already read. Paths are normalised before they are
 * compared with each other.
 */
#include "infrastructure/services/filing/document_filing_service.h"

#include "core/utils/background_worker.h"
#include "core/utils/console_line.h"
#include "core/utils/failure_type_name.h"
#include "core/utils/path_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/unique_stamp.h"
#include "domain/entities/argument_error.h"
#include "domain/repositories/app_settings_store.h"
#include "domain/repositories/storage_repository.h"
#include "domain/repositories/text_recognition_exception.h"
#include "domain/repositories/text_recognition_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/page_image_file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <stdexcept>

namespace paginor {

namespace {

const QString kPdfExtension = QStringLiteral(".pdf");
// Added after the whole final name ("X.pdf.tmp"), so `_writeParts` gets the final path back by
// chopping it off.
const QString kTempSuffix = QStringLiteral(".tmp");

// The group identifiers of the process.
std::atomic<qint64> groupCounter{0};

// A part number before the extension: "NAME (2).pdf".
const QRegularExpression &partSuffix()
{
    // Anchored at the end, so only a number right before the extension matches: "X (2).pdf" does,
    // "X (2) b.pdf" does not.
    static const QRegularExpression pattern(QStringLiteral(" \\(\\d+\\)\\.pdf$"));
    return pattern;
}

QString normalized(const QString &path)
{
    return PathUtils::normalize(path);
}

// `parts` and `pageCounts` are parallel lists that `_writeParts` reads with one index, so a length
// mismatch has to stop the filing before any name is claimed.
void requireParts(const PdfGenerationResult &result)
{
    if (result.parts.isEmpty() || result.parts.size() != result.pageCounts.size())
        throw std::logic_error("the PDF writer gave no parts");
}

// The form refuses a department that normalises to nothing, but a stored form (a draft) never
// passed through it: its document would be filed straight into the year folder.
void requireUsableDepartment(const DocumentFormData &formData)
{
    if (StringUtils::normalizeForFileName(formData.department()).isEmpty())
        throw ArgumentError(QStringLiteral("Departamento inválido."), QStringLiteral("department"));
}

void tell(const DocumentFilingService::ProgressListener &progress, std::optional<int> page, int pageCount,
          int failedPages)
{
    // Calling an empty std::function throws, so a filing without a listener must be caught here.
    if (progress)
        progress(RecognitionProgress{page, pageCount, failedPages});
}

} // namespace

DocumentFilingService::DocumentFilingService(StorageRepository &storage, AppSettingsStore &settings, PdfRepository &pdf,
                                             TextRecognitionRepository &recognizer)
    : storage_(storage)
    , settings_(settings)
    , pdf_(pdf)
    , recognizer_(recognizer)
{ }

QCoro::Task<FilingOutcome> DocumentFilingService::fileDocument(bool overwriteBase, DocumentFormData formData,
                                                               bool showCover, QList<DocumentPage> pages,
                                                               ProgressListener progress, PdfSetDraft draft)
{
    // Resolved first, so that an unusable department or folder fails before time is spent on
    // recognition and PDF generation.
    const FilingTarget target = co_await _targetOf(formData);
    const Written written = co_await _write(formData, showCover, pages, std::move(progress));
    const PdfGenerationResult &result = written.result;
    // Names can only be claimed now, because the number of parts is known only once the PDF is
    // written.
    const QList<PartName> names = co_await _namesFor(target, int(result.parts.size()), overwriteBase);
    QStringList deletions;
    // When the document splits, its parts take numbered names and none overwrites "X.pdf"; the old
    // file there must then be deleted with the commit, or it would stand beside the parts that
    // replace it.
    if (overwriteBase) {
        if (const std::optional<QString> base = _replacedBase(target, names))
            deletions.append(*base);
    }
    const Saved saved =
        co_await _saveParts(target, pages, result, names, showCover, written.textLayers, deletions, draft);
    // The new files are already committed at this point, so a leftover is only printed and the
    // outcome still reports a normal filing.
    for (const PdfLeftBehind &left : saved.leftBehind) {
        printConsoleLine(QStringLiteral("Não foi possível apagar o arquivo substituído ") + target.folder.relative
                         + QLatin1Char('/') + target.fileName + QStringLiteral(": ") + left.reason);
    }
    co_return FilingOutcome{saved.paths, false, {}};
}

QCoro::Task<FilingOutcome> DocumentFilingService::fileReplacing(QStringList sourcePaths, DocumentFormData formData,
                                                                bool showCover, QList<DocumentPage> pages,
                                                                ProgressListener progress, PdfSetDraft draft)
{
    const FilingTarget target = co_await _targetOf(formData);
    const Written written = co_await _write(formData, showCover, pages, std::move(progress));
    const PdfGenerationResult &result = written.result;

    // A set of normalised paths, so two spellings of the same source count as one in the
    // single-source test below.
    QSet<QString> replaceable;
    for (const QString &source : sourcePaths)
        replaceable.insert(normalized(source));
    QList<PartName> names;
    bool inPlace = false;
    if (result.parts.size() == 1 && replaceable.size() == 1) {
        const QString source = *replaceable.cbegin();
        inPlace = _isSameDocument(source, target);
        // The source keeps its own name, number included: a lone "X (2).pdf" is rewritten as "X
        // (2).pdf" and not moved to "X.pdf". Marking it as not new makes `_writeParts` choose the
        // replacing commit mode.
        if (inPlace)
            names = {PartName{false, QFileInfo(source).fileName()}};
    }
    // The sources' own names may be claimed again here, although their files still exist.
    if (!inPlace)
        names = co_await _namesFor(target, int(result.parts.size()), false, replaceable);

    // The sources that no part overwrites go with the commit of the new files, as one set.
    QSet<QString> finals;
    for (const PartName &name : names)
        finals.insert(normalized(target.folder.pathOf(name.name)));
    // With sources "X (1).pdf", "X (2).pdf" and "X (3).pdf" and a new result of two parts for the
    // form name "X.pdf", the parts claim the first two names again and only "X (3).pdf" is listed
    // for deletion.
    QStringList deletions;
    for (const QString &source : sourcePaths) {
        if (!finals.contains(normalized(source)))
            deletions.append(source);
    }
    const Saved saved =
        co_await _saveParts(target, pages, result, names, showCover, written.textLayers, deletions, draft);
    // The new files are filed: a source that could not be deleted must not turn this into a
    // failure, or a retry would file the document twice.
    co_return FilingOutcome{saved.paths, !saved.leftBehind.isEmpty(), {}};
}

QCoro::Task<FilingOutcome> DocumentFilingService::stageDocument(DocumentFormData formData, bool showCover,
                                                                QList<DocumentPage> pages, ProgressListener progress,
                                                                QSet<QString> taken)
{
    const FilingTarget target = co_await _targetOf(formData);
    const Written written = co_await _write(formData, showCover, pages, std::move(progress));
    // Nothing is forced or replaceable here, so every claimed name was free and every staged part
    // commits in the mode that refuses to replace.
    const QList<PartName> names = co_await _namesFor(target, int(written.result.parts.size()), false, {}, taken);
    FilingOutcome outcome;
    outcome.staged = co_await _writeParts(target, pages, written.result, names, showCover, written.textLayers);
    // These are the final paths, where nothing of this document exists until the parts are
    // committed.
    for (const PdfSetPart &part : std::as_const(outcome.staged))
        outcome.savedPaths.append(part.finalPath);
    co_return outcome;
}

QCoro::Task<QList<PdfLeftBehind>> DocumentFilingService::commitStaged(QList<PdfSetPart> parts, QStringList deletions)
{
    return storage_.commitPdfSet(std::move(parts), std::move(deletions));
}

QCoro::Task<void> DocumentFilingService::dropStaged(QList<PdfSetPart> parts)
{
    // Only temporary paths are collected: a final path could name a file that does not belong to
    // this staging.
    QStringList temporaries;
    for (const PdfSetPart &part : parts)
        temporaries.append(part.temporaryPath);
    co_await _deleteQuietly(temporaries);
}

QCoro::Task<DocumentFilingService::Written> DocumentFilingService::_write(DocumentFormData formData, bool showCover,
                                                                          QList<DocumentPage> pages,
                                                                          ProgressListener progress)
{
    Written written;
    // Recognition has to finish first, because the writer takes the text layers as input.
    written.textLayers = co_await _recognize(formData, pages, std::move(progress));
    written.result = co_await pdf_.generatePdfWithSplit(formData, showCover, pages, written.textLayers);
    requireParts(written.result);
    co_return written;
}

qint64 DocumentFilingService::estimateSizeBytes(const QList<DocumentPage> &pages) const
{
    return pdf_.estimateTotalSize(pages);
}

int DocumentFilingService::estimatePartsCount(const QList<DocumentPage> &pages) const
{
    return pdf_.estimatePartsCount(pages);
}

QCoro::Task<void> DocumentFilingService::deletePdf(QString path)
{
    return storage_.deleteFile(std::move(path));
}

void DocumentFilingService::clearOcrCache()
{
    // Costs no data: the next filing recognises its pages again.
    ocrCache_.clear();
}

QStringList DocumentFilingService::ocrCacheKeys() const
{
    return ocrCache_.keys();
}

QCoro::Task<bool> DocumentFilingService::_searchable()
{
    bool searchable = true; // an unreadable setting keeps recognition on
    // The exception stops here, so a settings failure cannot fail the filing.
    try {
        searchable = co_await settings_.get(preference::searchablePdf);
    } catch (...) {
        searchable = true;
    }
    co_return searchable;
}

QCoro::Task<std::optional<TextLayers>>
DocumentFilingService::_recognize(DocumentFormData formData, QList<DocumentPage> pages, ProgressListener progress)
{
    // These early exits come before the first progress report, so a listener hears nothing when
    // recognition is skipped.
    if (!recognizer_.isAvailable() || formData.isPiedade())
        co_return std::nullopt;
    if (!co_await _searchable())
        co_return std::nullopt;

    TextLayers layers;
    int failedPages = 0;
    const int count = int(pages.size());
    // Pages are read strictly one after another; each recognition is awaited before the next page
    // starts.
    for (int i = 0; i < count; ++i) {
        const DocumentPage &page = pages.at(i);
        // Told for cached pages too, so the page number advances by one each time: 1 to `count`.
        tell(progress, i + 1, count, failedPages);
        // The cache goes by render key but the layers by page id, so pages with an equal render
        // key share one recognition and still get a layer each.
        const QString key = DraftSessionService::renderKey(page);
        if (const std::optional<OcrPage> cached = ocrCache_.find(key)) {
            layers.insert(page.id(), *cached);
            continue;
        }
        // The handlers only record what went wrong; the two outcomes, giving up altogether or
        // skipping this page, are decided after them.
        std::exception_ptr failure;
        bool unavailable = false;
        try {
            QByteArray bytes;
            if (page.imageBytes()) {
                bytes = *page.imageBytes();
            } else {
                const QString path = page.imagePath();
                // The lambda holds its own copy of the path, so the background read does not
                // depend on `page`.
                const auto read = [path] { return readPageImageFile(path); };
                bytes = co_await runInBackground(read);
            }
            const OcrPage recognized = co_await recognizer_.recognize(bytes);
            // Only a success is remembered, so a page that failed is tried again at the next
            // filing.
            ocrCache_.remember(key, recognized);
            layers.insert(page.id(), recognized);
        } catch (const TextRecognitionException &error) {
            // Any other recognition error counts against this page alone.
            unavailable = error.code() == QLatin1String(TextRecognitionException::unavailable);
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (unavailable) {
            // No recogniser at all: no page gets a layer, and nothing counts as failed.
            tell(progress, std::nullopt, count, 0);
            // Layers gathered so far are dropped, but their pages stay in the cache for a later
            // filing.
            co_return std::nullopt;
        }
        // A failed page does not stop the loop. If page 3 of 5 fails, the listener hears one
        // failed page from page 4 on, and the document gets four layers.
        if (failure) {
            ++failedPages;
            printConsoleLine(QStringLiteral("OCR falhou numa página: ") + failureTypeName(failure));
        }
    }
    tell(progress, std::nullopt, count, failedPages);
    // Without a single layer the document is treated as one that was not recognised, so its side
    // files carry no page texts.
    if (layers.isEmpty())
        co_return std::nullopt;
    co_return layers;
}

QCoro::Task<DocumentFilingService::FilingTarget> DocumentFilingService::_targetOf(DocumentFormData formData)
{
    requireUsableDepartment(formData);
    FilingTarget target;
    target.fileName = formData.fileName();
    // "X.pdf" gives the base "X", to which `_namesFor` adds the numbers. The comparison is
    // case-sensitive, and a name without the extension is used whole.
    target.baseName =
        target.fileName.endsWith(kPdfExtension) ? target.fileName.chopped(kPdfExtension.size()) : target.fileName;
    target.folder = co_await storage_.filingFolder(formData.folderPath());
    co_return target;
}

QCoro::Task<QList<DocumentFilingService::PartName>> DocumentFilingService::_namesFor(FilingTarget target, int count,
                                                                                     bool overwriteBase,
                                                                                     QSet<QString> replaceable,
                                                                                     QSet<QString> taken)
{
    QList<PartName> names;
    // Only a document in one part may take the plain name. If that name is refused, it falls
    // through to the numbered ones and becomes, say, "X (1).pdf".
    if (count == 1) {
        const std::optional<PartName> only =
            co_await _claim(target, target.fileName, overwriteBase, replaceable, taken);
        if (only)
            co_return QList<PartName>{*only};
    }
    // Refused numbers are skipped, so numbers may not match part positions: for two parts with "X
    // (1).pdf" taken, the names are "X (2).pdf" and "X (3).pdf". `overwriteBase` is not passed on,
    // as it covers the plain name alone.
    for (int k = 1; names.size() < count; ++k) {
        const QString name = target.baseName + QStringLiteral(" (") + QString::number(k) + QStringLiteral(").pdf");
        const std::optional<PartName> claimed = co_await _claim(target, name, false, replaceable, taken);
        if (claimed)
            names.append(*claimed);
    }
    co_return names;
}

QCoro::Task<std::optional<DocumentFilingService::PartName>> DocumentFilingService::_claim(FilingTarget target,
                                                                                          QString name, bool force,
                                                                                          QSet<QString> replaceable,
                                                                                          QSet<QString> taken)
{
    // A free name is new; a taken one only when forced or when it is one of the replaceable.
    const QString path = normalized(target.folder.pathOf(name));
    // Checked first, so a name held by an earlier staging is refused even when forced or
    // replaceable; its file does not exist yet under that name, and the store could not tell. The
    // entries are compared as given, so they must already be normalised.
    if (taken.contains(path))
        co_return std::nullopt;
    const bool exists = co_await storage_.fileExists(target.folder, name);
    if (!exists)
        co_return PartName{true, name};
    if (force || replaceable.contains(path))
        co_return PartName{false, name};
    co_return std::nullopt;
}

QCoro::Task<DocumentFilingService::Saved>
DocumentFilingService::_saveParts(FilingTarget target, QList<DocumentPage> pages, PdfGenerationResult result,
                                  QList<PartName> names, bool showCover, std::optional<TextLayers> textLayers,
                                  QStringList deletions, PdfSetDraft draft)
{
    // If this throws, it has already tried to delete its temporaries, and the commit is not
    // reached.
    const QList<PdfSetPart> parts = co_await _writeParts(target, pages, result, names, showCover, textLayers);
    // Every part takes its name, or none does: a partial set of parts is no document. A failed
    // commit has undone itself and removed the temporaries.
    Saved saved;
    for (const PdfSetPart &part : parts)
        saved.paths.append(part.finalPath);
    saved.leftBehind = co_await storage_.commitPdfSet(target.folder.documents, parts, deletions, draft);
    co_return saved;
}

QCoro::Task<QList<PdfSetPart>> DocumentFilingService::_writeParts(FilingTarget target, QList<DocumentPage> pages,
                                                                  PdfGenerationResult result, QList<PartName> names,
                                                                  bool showCover, std::optional<TextLayers> textLayers)
{
    const int partCount = int(result.parts.size());
    // One identifier shared by all parts of a split document ties them together; a single part
    // gets none.
    const std::optional<QString> groupId =
        partCount >= 2 ? std::optional<QString>(uniqueStamp(groupCounter)) : std::nullopt;

    // Filled with the expected paths before anything is written, so that the clean-up also covers
    // a part whose save failed halfway. Each entry gives way to the path the store returns once
    // its part is saved.
    QStringList temporaries;
    for (const PartName &name : names)
        temporaries.append(target.folder.pathOf(name.name + kTempSuffix));

    std::exception_ptr failure;
    try {
        // Start of the current part's slice of `pages`. With page counts 3 and 2, the first part
        // takes pages 0 to 2 and the second, starting at 3, takes pages 3 and 4.
        qsizetype nextPage = 0;
        for (int i = 0; i < partCount; ++i) {
            const QString temporary =
                co_await storage_.savePdf(target.folder, names.at(i).name + kTempSuffix, result.parts.at(i));
            temporaries[i] = temporary;
            const QList<DocumentPage> partPages = pages.mid(nextPage, result.pageCounts.at(i));
            nextPage += result.pageCounts.at(i);

            PdfMetadata metadata;
            metadata.hasCover = showCover;
            QList<int> qualities;
            QStringList texts;
            for (const DocumentPage &page : partPages) {
                qualities.append(page.edits().quality());
                // A page without a layer adds an empty text instead of being skipped, which keeps
                // `texts` in step with `qualities`, one entry per page.
                if (textLayers) {
                    const auto layer = textLayers->constFind(page.id());
                    texts.append(layer == textLayers->cend() ? QString() : layer->plainText());
                }
            }
            metadata.qualities = qualities;
            metadata.groupId = groupId;
            metadata.part = i + 1;
            metadata.parts = partCount;
            // Set only when there are layers, so a document without recognition is not recorded as
            // one whose pages are all blank.
            if (textLayers)
                metadata.pagesText = texts;
            metadata.isLegacy = false;
            // The side file is saved against the temporary path, so it needs the path that
            // `savePdf` has just returned.
            co_await storage_.savePdfMetadata(target.folder, temporary, metadata.toJson());
        }
    } catch (...) {
        // A coroutine may not await inside a handler, so the exception is kept and the clean-up
        // runs after it.
        failure = std::current_exception();
    }
    if (failure) {
        // Covers all parts, including those never written; the original exception is rethrown
        // whatever happens to these deletions.
        co_await _deleteQuietly(temporaries);
        std::rethrow_exception(failure);
    }

    QList<PdfSetPart> parts;
    for (int i = 0; i < partCount; ++i) {
        const QString &temporary = temporaries.at(i);
        // Taken from the path the store returned, not built again from the folder, so both paths
        // of a part differ by the suffix alone.
        const QString finalPath = temporary.chopped(kTempSuffix.size());
        // A name that was free when chosen must not swallow a file filed there since.
        const PdfCommitMode mode = names.at(i).isNew ? PdfCommitMode::noReplace : PdfCommitMode::replace;
        parts.append({temporary, finalPath, mode});
    }
    co_return parts;
}

QCoro::Task<void> DocumentFilingService::_deleteQuietly(QStringList paths)
{
    for (const QString &path : paths) {
        // The try stands inside the loop, so one file that cannot be deleted does not keep the
        // others from being tried.
        try {
            co_await storage_.deleteFile(path);
        } catch (...) {
            // Best effort: the start-up sweep removes what stays behind.
        }
    }
}

std::optional<QString> DocumentFilingService::_replacedBase(const FilingTarget &target, const QList<PartName> &names)
{
    // For "X.pdf", a single part that overwrites it finds its own name here and nothing is
    // deleted; parts "X (1).pdf" and "X (2).pdf" do not match, and the path of "X.pdf" is
    // returned. Deleting without this test would remove the file just filed.
    const QString base = normalized(target.folder.pathOf(target.fileName));
    for (const PartName &name : names) {
        if (normalized(target.folder.pathOf(name.name)) == base)
            return std::nullopt;
    }
    return base;
}

bool DocumentFilingService::_isSameDocument(const QString &sourcePath, const FilingTarget &target)
{
    const QString name = QFileInfo(sourcePath).fileName();
    // Puts the source's file name into the target folder: the paths agree only when the source
    // already lies directly there.
    if (normalized(sourcePath) != normalized(target.folder.pathOf(name)))
        return false;
    QString unnumbered = name;
    // "X (2).pdf" becomes "X.pdf" and is compared with the form's name; a name without a number is
    // left as it is. If the form now gives another name, the result is false and `fileReplacing`
    // claims new names.
    unnumbered.replace(partSuffix(), kPdfExtension);
    return unnumbered == target.fileName;
}

} // namespace paginor
