/*
 * Runs the document session: its observable state, its lifecycle, the draft and the undo steps. A
 * change clears the pristine flag, stores the pages and ends in scheduleSave, which trims,
 * notifies and restarts the autosave. Because loads wait in coroutines, restoreDraft copies epoch_
 * before waiting and compares it afterwards; invalidate raises the number, so a result meant for a
 * replaced document is dropped. The busy count, the generator and the page renders together decide
 * whether undo and redo are open.
 */
#include "presentation/providers/document_provider.h"

#include "domain/entities/state_error.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/storage_files.h"
#include "presentation/providers/pdf_generation_provider.h"

#include <QCoroFuture>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace paginor {

namespace {

const QString kDraftCorruptedMessage = QStringLiteral("Não foi possível recuperar o documento em andamento.");
const QString kPiedadeDraftMessage = QStringLiteral(
    "O documento em andamento era da Piedade e foi descartado: os documentos da Piedade não ficam salvos como "
    "rascunho.");

// Finishes a promise when the operation that owns it ends, however it ends.
class PromiseRelease
{
public:
    explicit PromiseRelease(std::shared_ptr<QPromise<void>> promise)
        : promise_(std::move(promise))
    { }
    // With a copy, the first destructor to run would finish the promise while the other owner was
    // still working.
    PromiseRelease(const PromiseRelease &) = delete;
    PromiseRelease &operator=(const PromiseRelease &) = delete;
    // A coroutine's locals are destroyed on return and on exception alike, so whoever waits on the
    // future is released either way.
    ~PromiseRelease() { promise_->finish(); }

private:
    std::shared_ptr<QPromise<void>> promise_;
};

QVariant errorValue(const std::optional<UiError> &error)
{
    // An invalid QVariant reaches QML as undefined, which is how screens see that there is no
    // error.
    if (!error)
        return {};
    return QVariantMap{{QStringLiteral("message"), error->message}, {QStringLiteral("retryable"), error->retryable}};
}

} // namespace

// The services are held by reference, so they must outlive the provider. The autosave callback
// drops the task it gets from flushDraft, which is possible because flushDraft catches the
// failures of the write itself.
DocumentProvider::DocumentProvider(ImagePipelineRepository &pipeline, PdfGenerationProvider &generator,
                                   FiledPdfReader filed, CompressionStrategyService &compression,
                                   DraftSessionService &drafts, PreferencesService &preferences,
                                   std::optional<CaptureSourceCleaner> sourceCleaner, QObject *parent)
    : QObject(parent)
    , pipeline_(pipeline)
    , generator_(generator)
    , filed_(std::move(filed))
    , drafts_(drafts)
    , preferences_(preferences)
    , sourceCleaner_(sourceCleaner ? std::move(*sourceCleaner) : CaptureSourceCleaner())
    , budget_(compression)
    , autosave_(drafts, kSaveDelay, this, [this] { flushDraft(); })
{
    connect(&generator_, &PdfGenerationProvider::changed, this, &DocumentProvider::changed);
}

DocumentProvider::~DocumentProvider() = default;

// ---- state -------------------------------------------------------------------------------

bool DocumentProvider::isProcessing() const
{
    return busyCount_ > 0 || generator_.isGenerating();
}

QStringList DocumentProvider::renderingPageIds() const
{
    return work_.renderingIds();
}

std::optional<UiError> DocumentProvider::uiError() const
{
    return uiError_ ? uiError_ : generator_.uiError();
}

bool DocumentProvider::canUndo() const
{
    return history_.canUndo() && !historyBlocked();
}

bool DocumentProvider::canRedo() const
{
    return history_.canRedo() && !historyBlocked();
}

bool DocumentProvider::allPagesUseSameFilter() const
{
    // An empty list answers true, and first() is not reached then because the predicate is not
    // called.
    return std::all_of(pages_.cbegin(), pages_.cend(), [this](const DocumentPage &page) {
        return page.edits().filter() == pages_.first().edits().filter();
    });
}

QStringList DocumentProvider::generatedPdfPaths() const
{
    return generator_.generatedPdfPaths();
}

std::optional<QString> DocumentProvider::progressMessage() const
{
    if (pdfImports_.isEmpty())
        return generator_.progressMessage();
    // Only the last import in the list is reported when several run at once.
    const PdfImport &import = *pdfImports_.last();
    if (import.cancelled)
        return QStringLiteral("Cancelando a importação...");
    if (import.total == 0)
        return QStringLiteral("Importando PDF...");
    // The page under way is one past those done: with 2 of 40 done the text names page 3, and with
    // all 40 done the minimum keeps it from naming page 41.
    const int page = std::min(import.done + 1, import.total);
    const QString format = import.rasterising ? QStringLiteral("Lendo o PDF (página %1 de %2)")
                                              : QStringLiteral("Importando PDF (página %1 de %2)");
    return format.arg(page).arg(import.total);
}

bool DocumentProvider::canCancelPdfImport() const
{
    return std::any_of(pdfImports_.cbegin(), pdfImports_.cend(),
                       [](const std::shared_ptr<PdfImport> &import) { return !import->cancelled; });
}

int DocumentProvider::ocrFailedPages() const
{
    return generator_.ocrFailedPages();
}

double DocumentProvider::estimatedSizeMB() const
{
    return generator_.estimateSizeMB(pages_);
}

int DocumentProvider::estimatedPartsCount() const
{
    return generator_.estimatePartsCount(pages_);
}

QVariant DocumentProvider::draftSummaryValue() const
{
    if (!draftSummary_)
        return {};
    return QVariantMap{{QStringLiteral("pageCount"), draftSummary_->pageCount}};
}

QVariant DocumentProvider::uiErrorValue() const
{
    return errorValue(uiError());
}

QVariant DocumentProvider::progressMessageValue() const
{
    const std::optional<QString> message = progressMessage();
    return message ? QVariant(*message) : QVariant();
}

// ---- lifecycle ---------------------------------------------------------------------------

QCoro::Task<void> DocumentProvider::loadPreferences()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> load = promise->future();
    // The future is stored before the read starts, so a waitPreferences call made meanwhile waits
    // for this same read.
    preferencesLoad_ = load;
    readPreferencesInto(std::move(promise));
    co_await load;
}

QCoro::Task<void> DocumentProvider::readPreferencesInto(std::shared_ptr<QPromise<void>> promise)
{
    const PromiseRelease release(promise);
    // A failed read leaves lastFilter_ as it was, and the promise is still finished by the guard
    // above.
    try {
        lastFilter_ = co_await preferences_.get(preference::lastFilter);
    } catch (...) { }
}

QCoro::Task<void> DocumentProvider::waitPreferences()
{
    if (preferencesLoad_) {
        // A copy, because loadPreferences may assign preferencesLoad_ anew during the wait.
        const QFuture<void> load = *preferencesLoad_;
        co_await load;
    }
}

void DocumentProvider::setFormData(DocumentFormData form)
{
    // Forms are compared by their JSON text, a missing one counting as an empty OrderedJson.
    // Setting an equal form therefore leaves a pristine document pristine, and scheduleSave below
    // then notifies without starting the autosave.
    const QByteArray before = formData_ ? formData_->toJson().toJson() : OrderedJson().toJson();
    if (form.toJson().toJson() != before)
        markChanged();
    formData_ = std::move(form);
    scheduleSave();
}

void DocumentProvider::clearDocument()
{
    // The early return keeps the discard below away from the stored draft, which may belong to an
    // ordinary document waiting for the batch to end.
    if (isPiedadeSession_) {
        endPiedadeSession();
        return;
    }
    autosave_.cancel();
    draftSummary_.reset();
    generator_.clearOcrCache();
    resetMemory();
    autosave_.discard();
}

void DocumentProvider::clearUiError()
{
    uiError_.reset();
    // With a generator error, the notification is left to the generator's own changed signal,
    // which the constructor connected to this one.
    if (generator_.uiError())
        generator_.clearUiError();
    else
        emit changed();
}

QCoro::Task<void> DocumentProvider::waitPendingRenders()
{
    co_await work_.waitPendingRuns();
}

void DocumentProvider::dispose()
{
    if (disposed_)
        return;
    // The write must start before the teardown. The coroutine runs at once up to its first wait,
    // and by then saveDraftNow has copied the pages into its session.
    if (autosave_.isPending())
        flushDraft();
    autosave_.cancel();
    // Comes after the flush, as the open session is one of the things that make draftDisabled hold
    // back the write of a batch.
    if (isPiedadeSession_)
        endPiedadeFiles();
    disconnect(&generator_, nullptr, this, nullptr);
    disposed_ = true;
    // Work still running may emit changed later; blocking the signals keeps that from the screens.
    blockSignals(true);
}

// ---- work items, resets ------------------------------------------------------------------

void DocumentProvider::beginWork()
{
    ++busyCount_;
    emit changed();
}

void DocumentProvider::endWork()
{
    // Lowered before scheduleSave, whose changed signal makes the screens read the new count, so
    // no separate notification is needed.
    --busyCount_;
    scheduleSave();
}

bool DocumentProvider::historyBlocked() const
{
    // Restoring a snapshot swaps the page list, so it has to wait for imports, generation and
    // renders that are still working on the current one.
    return isProcessing() || work_.isRendering();
}

int DocumentProvider::indexOfId(const QString &id) const
{
    for (int index = 0; index < pages_.size(); ++index) {
        if (pages_[index].id() == id)
            return index;
    }
    return -1;
}

void DocumentProvider::invalidate()
{
    // This ends work that is waiting: a restore that began at epoch 4 finds 5 when it resumes and
    // stops. Any path that replaces the document has to pass through here.
    ++epoch_;
    history_.reset();
    work_.clear();
    publishRendering();
}

void DocumentProvider::resetMemory()
{
    if (isPiedadeSession_)
        endPiedadeFiles();
    invalidate();
    originalsDirTask_.reset();
    formData_.reset();
    replacePages({});
    editingPdfPaths_.clear();
    isEditingExisting_ = false;
    autosave_.setWritten(false);
    isPristine_ = false;
    uiError_.reset();
    // Comes after the fields above are reset, since any notification from the generator is passed
    // on and would otherwise show a half-reset document.
    generator_.clear();
    emit changed();
}

// Takes another state of the same document, such as an undo snapshot, and has the model update to
// it. replacePages resets the model instead, for a different document.
void DocumentProvider::setPages(QList<DocumentPage> pages)
{
    pages_ = std::move(pages);
    pagesModel_.update(pages_);
}

void DocumentProvider::replacePages(QList<DocumentPage> pages)
{
    pages_ = std::move(pages);
    pagesModel_.reset(pages_);
}

void DocumentProvider::publishRendering()
{
    const QStringList ids = work_.renderingIds();
    pagesModel_.setRenderingIds(QSet<QString>(ids.cbegin(), ids.cend()));
}

QString DocumentProvider::newId()
{
    static std::atomic<std::uint64_t> counter{0};
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The counter keeps ids apart when two are made within one microsecond or the clock is set
    // back: the same time gives one ending in _1 and one in _2.
    return QString::number(micros) + u'_' + QString::number(++counter);
}

// ---- draft -------------------------------------------------------------------------------

bool DocumentProvider::draftDisabled() const
{
    // The form is checked as well as the session, so a document with a Piedade form stays out of
    // the draft even when no session is open.
    return isPiedadeSession_ || (formData_ && formData_->locationType() == LocationType::piedade);
}

void DocumentProvider::scheduleSave()
{
    // Trimming goes first, as it can raise the history version and take away the last undo step;
    // the signal then reports both.
    trimHistory();
    emit changed();
    if (isPristine_ || draftDisabled())
        return;
    autosave_.schedule();
}

void DocumentProvider::trimHistory()
{
    history_.trim(pages_);
}

QCoro::Task<bool> DocumentProvider::flushDraft()
{
    try {
        co_await saveDraftNow();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> DocumentProvider::saveDraftNow()
{
    // This write covers the delayed one, so the timer is stopped even when the draft turns out to
    // be disabled.
    autosave_.cancel();
    if (draftDisabled())
        co_return;
    // Stale originals of an emptied document go with the next clean-up or clearDocument.
    // A named local: GCC 12 destroys temporaries inside a co_await expression twice.
    DraftSession session{pages_, formData_, editingPdfPaths_};
    co_await autosave_.write(std::move(session));
}

QCoro::Task<void> DocumentProvider::loadDraftSummary()
{
    try {
        draftSummary_ = co_await drafts_.summary();
        if (drafts_.lastLoadCorrupted())
            uiError_ = UiError{kDraftCorruptedMessage, false};
    } catch (...) {
        // A read that throws shows as no draft and sets no error; the corruption message depends
        // on the store's own flag.
        draftSummary_.reset();
    }
    emit changed();
}

QCoro::Task<bool> DocumentProvider::restoreDraft()
{
    if (isPiedadeSession_)
        co_return false;
    const std::uint64_t epoch = epoch_;
    std::optional<DraftSession> draft;
    std::exception_ptr failure;
    try {
        draft = co_await drafts_.load();
    } catch (...) {
        // The failure is kept until after the epoch check, so a load that fails for a session
        // already reset shows no error.
        failure = std::current_exception();
    }
    if (epoch != epoch_)
        co_return false;
    if (failure) {
        uiError_ = UiError::from(failure, QStringLiteral("recuperar o documento em andamento"));
        emit changed();
        co_return false;
    }
    if (!draft) {
        if (drafts_.lastLoadCorrupted())
            uiError_ = UiError{kDraftCorruptedMessage, false};
        draftSummary_.reset();
        emit changed();
        co_return false;
    }
    if (draft->formData && draft->formData->locationType() == LocationType::piedade) {
        co_await autosave_.discard();
        // The discard was another wait, so the epoch is compared again before the message is set
        // on what may be a new document.
        if (epoch == epoch_) {
            draftSummary_.reset();
            uiError_ = UiError{kPiedadeDraftMessage, false};
            emit changed();
        }
        co_return false;
    }

    invalidate();
    // invalidate has just raised the epoch, so the rest of the restore must watch this new value;
    // the one saved at the top no longer matches.
    const std::uint64_t restored = epoch_;
    // The loop below walks this copy, because pages_ can change while editPage is awaited.
    const QList<DocumentPage> pages = draft->pages;
    formData_ = std::move(draft->formData);
    editingPdfPaths_ = draft->editingPdfPaths;
    isEditingExisting_ = !editingPdfPaths_.isEmpty();
    draftSummary_.reset();
    autosave_.setWritten(true);
    isPristine_ = false;
    replacePages(pages);

    // Pages stored without image bytes are rendered again by an edit that changes nothing. The
    // default options fit: no beforeMutate, so no undo step is asked for, and skipUnchanged stays
    // false.
    const EditTransform unchanged = [](const PageEdits &edits) { return edits; };
    const EditOptions options;
    for (const DocumentPage &page : pages) {
        if (epoch_ != restored)
            co_return false;
        if (!page.imageBytes())
            co_await editPage(page.id(), unchanged, options);
    }
    // The check at the head of the loop cannot see a reset that happens while the last page is
    // awaited; this one does.
    if (epoch_ != restored)
        co_return false;
    emit changed();
    co_return true;
}

void DocumentProvider::closeKeepingDraft()
{
    // The flush copies the pages before resetMemory empties them. Unlike clearDocument, nothing
    // here discards the stored draft.
    if (autosave_.isPending())
        flushDraft();
    autosave_.cancel();
    resetMemory();
}

void DocumentProvider::onPdfSaved()
{
    autosave_.dropAfterOutput();
}

// ---- history -----------------------------------------------------------------------------

void DocumentProvider::recordHistory()
{
    history_.record(pages_);
}

void DocumentProvider::clearHistory()
{
    history_.clear();
}

std::function<void()> DocumentProvider::recordHistoryOnce()
{
    // The flag is shared by every copy of the returned function, so a bulk run may hand copies to
    // several pages and still record one step, at the first call.
    auto recorded = std::make_shared<bool>(false);
    return [this, recorded] {
        if (*recorded)
            return;
        *recorded = true;
        recordHistory();
    };
}

void DocumentProvider::beginEditSession()
{
    history_.beginSession();
}

void DocumentProvider::endEditSession()
{
    history_.endSession();
}

void DocumentProvider::undo()
{
    // Checked here as well as in canUndo, since a call can arrive after work has begun.
    if (historyBlocked())
        return;
    std::optional<QList<DocumentPage>> snapshot = history_.undo(pages_);
    if (!snapshot)
        return;
    restore(std::move(*snapshot));
}

void DocumentProvider::redo()
{
    if (historyBlocked())
        return;
    std::optional<QList<DocumentPage>> snapshot = history_.redo(pages_);
    if (!snapshot)
        return;
    restore(std::move(*snapshot));
}

void DocumentProvider::restore(QList<DocumentPage> pages)
{
    // Without this first, scheduleSave would skip the autosave for a pristine document. No step is
    // recorded here, because history_ already kept the list being left when it gave out the
    // snapshot.
    markChanged();
    setPages(std::move(pages));
    scheduleSave();
}

} // namespace paginor
