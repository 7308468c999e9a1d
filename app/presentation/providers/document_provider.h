#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/document_page.h"
#include "domain/entities/draft_summary.h"
#include "domain/entities/image_filter.h"
#include "domain/entities/page_edits.h"
#include "domain/entities/page_source.h"
#include "domain/entities/ui_error.h"
#include "infrastructure/services/capture/capture_source_cleaner.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/pdf/pdf_reader_service.h"
#include "presentation/models/document_pages_model.h"
#include "presentation/providers/document_history.h"
#include "presentation/providers/draft_autosave.h"
#include "presentation/providers/page_work_chains.h"
#include "presentation/providers/pdf_output_budget.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace paginor {

class CompressionStrategyService;
class DraftSessionService;
class ImagePipelineRepository;
class PdfGenerationProvider;
class PreferencesService;

// The one document being built: its form, its pages with their non-destructive edits, the undo
// history, the busy state, the pending user-facing error and the draft autosave. Operations never
// fail towards the screens: a failure becomes the one pending `uiError`, and work begun before a
// reset of the session (see the epoch) drops its result silently. Every change of the document
// ends by trimming the history, notifying (`changed`) and restarting the 500 ms autosave.
//
// Work on one page runs in that page's chain, one operation at a time in call order. Repeats
// every notification of the document's PDF generator.
//
// The parts that keep their own state are held here: the undo steps (DocumentHistory), the page
// chains and bulk runs (PageWorkChains), the draft's delayed write (DraftAutosave) and the PDF's
// size budget (PdfOutputBudget); the book-spread geometry is splitSpread's.
class DocumentProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application: App.documentProvider")
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(bool hasPages READ hasPages NOTIFY changed)
    Q_PROPERTY(paginor::DocumentPagesModel *pagesModel READ pagesModel CONSTANT)
    Q_PROPERTY(bool hasFormData READ hasFormData NOTIFY changed)
    Q_PROPERTY(QVariant draftSummary READ draftSummaryValue NOTIFY changed)
    Q_PROPERTY(bool isEditingExisting READ isEditingExisting NOTIFY changed)
    Q_PROPERTY(bool autoCompressed READ autoCompressed NOTIFY changed)
    Q_PROPERTY(bool isPristine READ isPristine NOTIFY changed)
    Q_PROPERTY(bool isPiedadeSession READ isPiedadeSession NOTIFY changed)
    Q_PROPERTY(int historyVersion READ historyVersion NOTIFY changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
    Q_PROPERTY(QStringList renderingPageIds READ renderingPageIds NOTIFY changed)
    Q_PROPERTY(QVariant uiError READ uiErrorValue NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(bool allPagesUseSameFilter READ allPagesUseSameFilter NOTIFY changed)
    Q_PROPERTY(QStringList generatedPdfPaths READ generatedPdfPaths NOTIFY changed)
    Q_PROPERTY(QVariant progressMessage READ progressMessageValue NOTIFY changed)
    Q_PROPERTY(bool isImportingPdf READ isImportingPdf NOTIFY changed)
    Q_PROPERTY(bool canCancelPdfImport READ canCancelPdfImport NOTIFY changed)
    Q_PROPERTY(int ocrFailedPages READ ocrFailedPages NOTIFY changed)
    Q_PROPERTY(double estimatedSizeMB READ estimatedSizeMB NOTIFY changed)
    Q_PROPERTY(int estimatedPartsCount READ estimatedPartsCount NOTIFY changed)

public:
    using EditTransform = std::function<PageEdits(const PageEdits &)>;
    // Called with the page id and the edits it had, right after a changed page is stored.
    using OnBefore = std::function<void(const QString &id, const PageEdits &old)>;

    static constexpr std::chrono::milliseconds kSaveDelay{500};
    static constexpr std::int64_t kHistoryBudgetBytes = 83'886'080;
    // Size limits of the pictures the editing screens ask for.
    static constexpr int kComparisonMaxSide = 1600;

    // `generator` files the document, `filed` reads the PDFs it replaces or loads. Without a
    // cleaner the default one is made (pickers' temporary copies are disposable).
    DocumentProvider(ImagePipelineRepository &pipeline, PdfGenerationProvider &generator, FiledPdfReader filed,
                     CompressionStrategyService &compression, DraftSessionService &drafts,
                     PreferencesService &preferences, std::optional<CaptureSourceCleaner> sourceCleaner = std::nullopt,
                     QObject *parent = nullptr);
    ~DocumentProvider() override;

    // ---- state ---------------------------------------------------------------------------
    // A copy: later changes of the document never show through it.
    QList<DocumentPage> pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    bool hasPages() const { return !pages_.isEmpty(); }
    DocumentPagesModel *pagesModel() { return &pagesModel_; }
    const std::optional<DocumentFormData> &formData() const { return formData_; }
    bool hasFormData() const { return formData_.has_value(); }
    const std::optional<DraftSummary> &draftSummary() const { return draftSummary_; }
    bool isEditingExisting() const { return isEditingExisting_; }
    bool autoCompressed() const { return budget_.lowered(); }
    bool isPristine() const { return isPristine_; }
    bool isPiedadeSession() const { return isPiedadeSession_; }
    int historyVersion() const { return history_.version(); }
    bool isProcessing() const;
    QStringList renderingPageIds() const;
    // The session's own error first, else the generator's.
    std::optional<UiError> uiError() const;
    bool canUndo() const;
    bool canRedo() const;
    bool allPagesUseSameFilter() const;
    QStringList generatedPdfPaths() const;
    // While a PDF is imported, how far it got ("Importando PDF (página 3 de 40)"); otherwise
    // the generator's progress.
    std::optional<QString> progressMessage() const;
    bool isImportingPdf() const { return !pdfImports_.isEmpty(); }
    // An import of a PDF runs and was not cancelled yet.
    bool canCancelPdfImport() const;
    int ocrFailedPages() const;
    double estimatedSizeMB() const;
    int estimatedPartsCount() const;

    // ---- lifecycle -----------------------------------------------------------------------
    // Starts reading the last used filter; every import waits for the read. Never fails.
    QCoro::Task<void> loadPreferences();
    void setFormData(DocumentFormData form);
    Q_INVOKABLE void clearDocument();
    Q_INVOKABLE void clearUiError();
    // Completes once no bulk run is pending, also runs begun meanwhile. Never fails.
    QCoro::Task<void> waitPendingRenders();
    void dispose();

    // ---- draft ---------------------------------------------------------------------------
    // Writes the draft now. Answers false only when the draft store failed to take the
    // document (the stored draft is then behind the pages in memory); the pages stay.
    QCoro::Task<bool> flushDraft();
    // The same write for a caller that must know why it failed: throws the store's failure.
    QCoro::Task<void> saveDraftNow();
    QCoro::Task<void> loadDraftSummary();
    QCoro::Task<bool> restoreDraft();
    // Leaves the document, keeping its draft.
    Q_INVOKABLE void closeKeepingDraft();

    // ---- history -------------------------------------------------------------------------
    // Everything changed while an edit session is open is one undo step.
    Q_INVOKABLE void beginEditSession();
    Q_INVOKABLE void endEditSession();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    // ---- import --------------------------------------------------------------------------
    // The indices the pages were inserted at, in insertion order. Without `insertAt`, or while
    // other work is pending, the pages are appended.
    QCoro::Task<QList<int>> addPages(QStringList paths, PageSource source, std::optional<int> insertAt = std::nullopt);
    // The number of pages added.
    QCoro::Task<int> addPagesFromPdf(QString pdfPath, std::optional<int> insertAt = std::nullopt);
    // Stops the running PDF imports: the rasteriser is killed, its page images and the pages
    // already added are removed, and the document is left as it was before; no error, and
    // the imports answer 0.
    Q_INVOKABLE void cancelPdfImport();
    // The given indices, in the given order, of pages inside the list that came from a camera
    // or a gallery: the pages whose crop the user reviews after an import.
    QList<int> cropQueueFor(const QList<int> &indices) const;
    static QList<int> cropQueue(const QList<DocumentPage> &pages, const QList<int> &indices);

    // ---- edits ---------------------------------------------------------------------------
    QCoro::Task<bool> updateEditsWith(int index, EditTransform transform);
    QCoro::Task<bool> updateEdits(int index, PageEdits edits);
    QCoro::Task<void> applyFilter(int index, ImageFilter filter, OnBefore onBefore = {});
    // The page at `currentIndex` first, then every other page; the pages that succeeded.
    QCoro::Task<int> applyFilterToAll(ImageFilter filter, int currentIndex, OnBefore onBefore = {});
    // Bulk edits answer the number of pages that succeeded; 0 while other work is pending.
    QCoro::Task<int> applyFilterToPages(QList<int> indices, ImageFilter filter);
    QCoro::Task<int> rotatePages(QList<int> indices);
    // Nothing at all for a quality outside 30..100.
    QCoro::Task<void> compressPages(QList<int> indices, int quality);
    QCoro::Task<bool> replacePage(int index, QString path, PageSource source);
    QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> filterPreviewsFor(int index);
    // The page without filter, brightness and contrast.
    QCoro::Task<std::optional<QByteArray>> comparisonOriginal(int index);
    // The page's original uncropped, turned by its rotation plus `addedRotation`.
    QCoro::Task<std::optional<QByteArray>> cropSourcePreview(int index, int addedRotation = 0);
    // A camera or gallery page whose corners were not found.
    bool detectionFailed(const QString &id) const;

    // "1 página não pôde ser processada." or "N páginas não puderam ser processadas.".
    static QString bulkFailureMessage(int failures);

    // ---- filed PDFs ----------------------------------------------------------------------
    // Replaces the document by the pages of a filed PDF and of the other parts it was split
    // into, in part order, and records those parts for the replacing output. Covers are left
    // out. False when nothing was installed (a failure is the pending error).
    QCoro::Task<bool> loadPdfForEditing(QString path, DocumentFormData form);
    // Replaces the document by the pages of the given PDFs in the given order, as a new
    // document; only those files are read.
    QCoro::Task<bool> loadPdfsForMerge(QStringList paths, DocumentFormData form);

    // ---- page structure ------------------------------------------------------------------
    // Removals, moves and splits are refused (false, 0 or nothing) while other work is
    // pending; indices outside the list are ignored.
    // The only page can go too; that clears the history.
    Q_INVOKABLE bool removePage(int index);
    // A selection never removes every page.
    Q_INVOKABLE bool removePages(QList<int> indices);
    // `to` counts positions in the list before the page is taken out.
    Q_INVOKABLE void reorderPages(int from, int to);
    // The selection as one block in index order, inserted at `target` of the list with the
    // selection taken out; an unchanged order notifies nothing.
    Q_INVOKABLE void movePages(QList<int> indices, int target);
    // The fold of a book spread as a fraction of the cropped width, in 0.2..0.8; 0.5 when no
    // page has the id or detection fails.
    QCoro::Task<double> gutterFor(QString id);
    // Replaces the page by its halves, cut at the (clamped) gutter, provided its edits are
    // still `expectedEdits`. Refused silently in a Piedade session.
    QCoro::Task<bool> splitPage(QString id, PageEdits expectedEdits, double gutter);
    // Splits each page at its detected gutter; the number of pages split.
    QCoro::Task<int> splitPages(QList<int> indices);
    // Writes the pages to a new PDF named from the form, leaving the document, its draft and
    // its history alone; the paths of the written parts, or none.
    QCoro::Task<QStringList> extractToNewPdf(QList<int> indices, bool showCover);

    // "1 página não pôde ser dividida." or "N páginas não puderam ser divididas.".
    static QString splitRunFailureMessage(int failures);

    // ---- PDF output ----------------------------------------------------------------------
    // Whether the form's file name is taken in its folder; false without a form.
    QCoro::Task<bool> checkFileExists();
    // Waits for the bulk runs, lowers page qualities to the size budget, then has the
    // generator write the PDF; the path of its first part, or none (the reason shows in
    // `uiError`). `overwriteBase` replaces a file of the form's name instead of taking a
    // further numbered one. A saved document drops its draft and stays open.
    QCoro::Task<std::optional<QString>> generatePdf(bool overwriteBase, bool showCover);
    // As generatePdf, written over the filed PDFs the document was loaded from; afterwards the
    // document is an ordinary new one.
    QCoro::Task<std::optional<QString>> generatePdfAndReplace(bool showCover);
    // Re-renders the image pages above the quality that fits the size budget at that quality,
    // without an undo step; true when it lowered at least one page. PDF pages keep theirs.
    QCoro::Task<bool> autoCompressForPdfBudget();

    // ---- Piedade session -------------------------------------------------------------------
    // While a Piedade batch owns the page list, originals go to a folder of the session below
    // `piedadeTempRoot`, no draft is written, book splits are refused, disposable capture
    // sources are deleted after imports and clearing the document ends the session.
    //
    // Throws ArgumentError unless the form's location type is `piedade`; nothing changes then.
    // A pending autosave of the ordinary document is written first, so its draft can be
    // restored after the batch.
    void beginPiedadeSession(DocumentFormData form);
    // Completes once the session's folder is deleted; at once, without notifying, when no
    // session is open.
    QCoro::Task<void> endPiedadeSession();
    // Outside a session, deletes the folders of sessions that were never ended. Never fails.
    QCoro::Task<void> clearStalePiedadeOriginals();
    // Deletes, one after another, the paths that the capture-source cleaner finds disposable;
    // never anything in the protected folders. Never fails.
    QCoro::Task<void> discardPiedadeSources(QStringList paths);
    // "paginor_piedade" in the application's temporary folder: one folder per session inside.
    static QString piedadeTempRoot();
    // The folders a source deletion never touches: the Piedade root and "paginor_originals".
    static QStringList piedadeProtectedPaths();

signals:
    void changed();

private:
    friend class DocumentProviderTestAccess;

    struct EditOptions
    {
        std::function<void()> beforeMutate = {};
        OnBefore onBefore = {};
        bool reportError = true;
        bool skipUnchanged = false;
    };

    // One running PDF import: where it stands and what it added, for the progress and for a
    // cancel to take back.
    struct PdfImport
    {
        bool rasterising = true;
        int done = 0;
        int total = 0;
        bool cancelled = false;
        bool recorded = false;
        QSet<QString> insertedIds;
    };

    // Microseconds since 1970 UTC, "_" and a process-wide counter.
    static QString newId();

    QVariant draftSummaryValue() const;
    QVariant uiErrorValue() const;
    QVariant progressMessageValue() const;

    // Work items, notifications, resets.
    void beginWork();
    void endWork();
    void markChanged() { isPristine_ = false; }
    bool historyBlocked() const;
    int indexOfId(const QString &id) const;
    void invalidate();
    void resetMemory();
    // The page list changes only here, with the model in the same call.
    void setPages(QList<DocumentPage> pages);
    void replacePages(QList<DocumentPage> pages);
    void publishRendering();

    // Draft.
    bool draftDisabled() const;
    void scheduleSave();
    void trimHistory();
    void onPdfSaved();

    // History.
    void recordHistory();
    void clearHistory();
    void restore(QList<DocumentPage> pages);
    std::function<void()> recordHistoryOnce();

    // Import.
    std::optional<int> insertionStart(std::optional<int> insertAt) const;
    // With `pdfImport` the loop stops once it is cancelled and reports each page to it.
    QCoro::Task<QList<int>> insertPages(QStringList paths, PageSource source, std::optional<int> start,
                                        std::shared_ptr<PdfImport> pdfImport = nullptr);
    QCoro::Task<DocumentPage> importPage(QString path, PageSource source, QString folder,
                                         std::optional<QString> id = std::nullopt);
    QCoro::Task<QString> originalsDir();
    QCoro::Task<void> prepareOriginalsDirInto(std::shared_ptr<QPromise<QString>> promise, std::uint64_t token);
    QCoro::Task<QString> prepareOriginalsDir();
    QCoro::Task<void> readPreferencesInto(std::shared_ptr<QPromise<void>> promise);
    QCoro::Task<void> waitPreferences();
    QCoro::Task<std::optional<CropQuad>> detectCorners(QString originalPath);

    // Edits.
    QCoro::Task<bool> editPage(QString id, EditTransform transform, EditOptions options);
    QCoro::Task<bool> editStep(std::uint64_t epoch, QString id, EditTransform transform, EditOptions options);
    QCoro::Task<int> bulkCommand(QList<int> indices, EditTransform transform);
    QCoro::Task<int> runBulk(QStringList ids, EditTransform transform, std::function<void()> beforeMutate,
                             OnBefore onBefore = {});
    QCoro::Task<int> bulkRun(QStringList ids, EditTransform transform, std::function<void()> beforeMutate,
                             OnBefore onBefore);
    QCoro::Task<void> compress(QList<int> indices, int quality, bool record);
    QCoro::Task<bool> replacePageFromFile(int index, QString path, PageSource source);
    QCoro::Task<bool> replaceStep(std::uint64_t epoch, QString id, QString path, PageSource source);
    QCoro::Task<void> rememberFilter(ImageFilter filter);
    QCoro::Task<int> addPdfPages(QString pdfPath, std::optional<int> start);
    // Takes the pages of a cancelled import out again, with their undo step; gives their
    // originals, to delete.
    QStringList withdrawImport(const PdfImport &import, bool wasPristine);

    // Piedade session.
    // Runs `action`; when a Piedade session was open as it started, discards the sources
    // afterwards, also when the action failed.
    template<typename T>
    QCoro::Task<T> discardingPiedadeSources(QStringList paths, std::function<QCoro::Task<T>()> action);
    // Leaves the Piedade mode at once, then deletes the session's folder. Never fails.
    QCoro::Task<void> endPiedadeFiles();
    // Empties the Piedade root of everything but `folder`; gives `folder`.
    QCoro::Task<QString> preparePiedadeDir(QString folder);
    // A folder below the Piedade root that is not the open session's.
    bool isEndedPiedadeDir(const QString &folder) const;

    // Filed PDFs.
    // Both loads: the parts of paths.first() when `forEditing`, else exactly `paths`.
    QCoro::Task<bool> loadFiledPdfs(QStringList paths, DocumentFormData form, bool forEditing);
    // The parts to load with `path`, in order: its group's parts by part number, or for a
    // file without a current side file its legacy numbered siblings by sequence.
    QCoro::Task<QStringList> findSiblingPdfPaths(QString path);
    // The PDFs beside `path` whose file name without its sequence suffix is the same.
    static QCoro::Task<QStringList> sameBaseNamePdfs(QString path);
    // Imports the content pages of one PDF into `loaded`, listing the rasterised images in
    // `rasterised`; false when the session was reset meanwhile.
    QCoro::Task<bool> importPdfPages(QString path, QString folder, std::uint64_t epoch, QList<DocumentPage> &loaded,
                                     QStringList &rasterised);
    void replaceWithLoaded(QList<DocumentPage> pages, DocumentFormData form, QStringList paths);

    // Page structure.
    // How one split ends.
    enum class SplitResult { done, gone, changed, invalidCrop, tooNarrow, failed };
    using SplitStep = std::function<QCoro::Task<SplitResult>()>;
    // The user-facing text of a single split's outcome, none for `done` and `gone`.
    static std::optional<QString> splitMessage(SplitResult result);
    void refuseBusySplit();
    QCoro::Task<double> detectGutter(DocumentPage page);
    // In the page's chain; does not notify.
    QCoro::Task<SplitResult> splitById(QString id, std::uint64_t epoch, std::function<void()> record, double gutter,
                                       std::optional<PageEdits> expectedEdits = std::nullopt);
    QCoro::Task<SplitResult> splitStep(QString id, std::uint64_t epoch, std::function<void()> record, double gutter,
                                       std::optional<PageEdits> expectedEdits);
    QCoro::Task<DocumentPage> renderHalf(DocumentPage page, PageEdits edits);
    QCoro::Task<int> runSplitBulk(QStringList ids);
    QCoro::Task<int> splitBulk(QStringList ids);

    // PDF output.
    // Whether generation may go on once the bulk runs ended and the budget was met.
    QCoro::Task<bool> prepareForPdf();
    // The generator's run over the form and a copy of the pages.
    using Generation = std::function<QCoro::Task<std::optional<QString>>(DocumentFormData, QList<DocumentPage>)>;
    // Prepares the pages, runs the generation and, once it saved, drops the draft; a
    // replacement also ends the editing of the filed PDFs.
    QCoro::Task<std::optional<QString>> generateWith(Generation generation, bool replacing);

    ImagePipelineRepository &pipeline_;
    PdfGenerationProvider &generator_;
    FiledPdfReader filed_;
    PdfReaderService pdfReader_;
    DraftSessionService &drafts_;
    PreferencesService &preferences_;
    CaptureSourceCleaner sourceCleaner_;

    std::optional<DocumentFormData> formData_;
    QList<DocumentPage> pages_;
    DocumentPagesModel pagesModel_;
    int busyCount_ = 0;
    std::optional<UiError> uiError_;
    std::optional<DraftSummary> draftSummary_;
    ImageFilter lastFilter_ = ImageFilter::original;
    std::optional<QFuture<void>> preferencesLoad_;
    QStringList editingPdfPaths_;
    bool isEditingExisting_ = false;
    PdfOutputBudget budget_;
    DraftAutosave autosave_;
    bool isPristine_ = false;
    bool isPiedadeSession_ = false;
    std::optional<QString> piedadeDir_;
    std::uint64_t epoch_ = 0;
    PageWorkChains work_;
    QList<std::shared_ptr<PdfImport>> pdfImports_;
    std::optional<QFuture<QString>> originalsDirTask_;
    std::uint64_t originalsDirToken_ = 0;
    DocumentHistory history_;
    bool disposed_ = false;
};

} // namespace paginor
