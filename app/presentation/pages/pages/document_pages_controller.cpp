/*
 * Turns the grid's taps, drags and buttons into operations on the session's document and reports
 * their results through sheets and transient messages. The methods QML calls are mostly thin
 * wrappers around coroutines, which check that the document is idle before they change it and,
 * after a wait, that this object and its screen are still there before they touch the screen
 * again. The selection is kept by page id and turned into indices at the moment of use, because
 * positions shift when pages are added, moved or removed. Document changes arrive in
 * onDocumentChanged, which trims the selection, withdraws an outdated undo message and then
 * notifies QML. setServices must come first; without it most actions quietly do nothing.
 */
#include "presentation/pages/pages/document_pages_controller.h"

#include "core/utils/megabytes_text.h"
#include "domain/entities/captured_images.h"
#include "domain/entities/ui_error.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/pdf_tools_result.h"
#include "presentation/widgets/pages/add_pages_sheets.h"
#include "presentation/widgets/pages/batch_filter_sheet.h"
#include "presentation/widgets/pages/compression_sheet.h"
#include "presentation/widgets/scanner/capture_actions.h"

#include <QVariantMap>

#include <algorithm>

namespace paginor {

namespace {

// The rows of a page's options sheet, as the sheet names them.
enum class PageOption { edit, crop, rotate, remove };
// The names must match what the sheet answers. The last one is called remove in C++ because delete
// is a keyword.
constexpr ValueNames<PageOption, 4> pageOptionNames = {{
    {PageOption::edit, u"edit"},
    {PageOption::crop, u"crop"},
    {PageOption::rotate, u"rotate"},
    {PageOption::remove, u"delete"},
}};

// Values of the edit screen's mode property, set in openEditor.
const QString kEditingMode = QStringLiteral("editing");
const QString kCroppingMode = QStringLiteral("cropping");

// Used to write the dialog's button answers and to read them back, so a name changed here changes
// on both sides.
constexpr ValueNames<DuplicateFileChoice, 2> duplicateFileChoiceNames = {{
    {DuplicateFileChoice::keepBoth, u"keep"},
    {DuplicateFileChoice::replace, u"replace"},
}};

} // namespace

QUrl DocumentPagesController::pageOptionsSheet()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/pages/PageOptionsSheet.qml"));
}

QUrl DocumentPagesController::duplicateFileNotice()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/DuplicateFileNotice.qml"));
}

DocumentPagesController::DocumentPagesController(QObject *parent)
    : QObject(parent)
{
    // Runs in the constructor, so it is done before QML can call a method that returns a QmlTask.
    ensureQmlTasksRegistered();
    // selectedIndices notifies through this object's changed signal, so a change in the selection
    // has to be passed on.
    connect(&selection_, &PageSelectionController::changed, this, &DocumentPagesController::changed);
}

DocumentPagesController::~DocumentPagesController()
{
    // Members are destroyed before the QObject base drops its connections. Cutting these two first
    // keeps a late signal from reaching a selection that is already gone.
    disconnect(documentSubscription_);
    disconnect(closedSubscription_);
}

void DocumentPagesController::setServices(DocumentProvider &document, Navigator &navigator, DialogPresenter &dialogs,
                                          TransientMessageQueue &messages)
{
    // A second call would otherwise leave the earlier document and queue still connected to this
    // object.
    disconnect(documentSubscription_);
    disconnect(closedSubscription_);
    document_ = &document;
    navigator_ = &navigator;
    dialogs_ = &dialogs;
    messages_ = &messages;
    documentSubscription_ =
        connect(&document, &DocumentProvider::changed, this, &DocumentPagesController::onDocumentChanged);
    // However the undo message leaves, it is no longer the one to withdraw.
    closedSubscription_ = connect(&messages, &TransientMessageQueue::closed, this, [this](quint64 handle) {
        // The queue reports every message that closes; the handle singles out the undo message.
        if (handle == undoSnack_)
            forgetUndoSnack();
    });
    // The properties read from the document, so QML must fetch them again now that there is one.
    emit changed();
}

void DocumentPagesController::setLeaveRoutines(LeaveRoutine leaveToHome, LeaveRoutine discardToHome)
{
    leaveToHome_ = std::move(leaveToHome);
    discardToHome_ = std::move(discardToHome);
}

bool DocumentPagesController::hasServices() const
{
    // The four services are set together, so the document stands for them all.
    return document_ != nullptr;
}

void DocumentPagesController::setCaptureContext(CaptureContext context)
{
    capture_ = std::move(context);
    capture_.screen = this;
}

bool DocumentPagesController::stillShown() const
{
    // The guard used after waits. It is also false before setServices, so code behind it can use
    // document_ without another test.
    return navigator_ && document_ && navigator_->isShown(this);
}

// ---- state -----------------------------------------------------------------------------

bool DocumentPagesController::busy() const
{
    // Renders count as well as processing: the grid stays busy until the last page has finished
    // rendering.
    return document_ && (document_->isProcessing() || !document_->renderingPageIds().isEmpty());
}

QStringList DocumentPagesController::pageIds() const
{
    // In document order, so a position in this list is the page's index. tapPage, reorder and
    // selectedIndices rely on that.
    QStringList ids;
    if (!document_)
        return ids;
    for (const DocumentPage &page : document_->pages())
        ids << page.id();
    return ids;
}

QString DocumentPagesController::sizeText() const
{
    return document_ ? sizeStripText(document_->pageCount(), document_->estimatedSizeMB()) : QString();
}

QString DocumentPagesController::sizeStripText(int pageCount, double estimatedMB)
{
    return QString::number(pageCount) + QStringLiteral(" página(s) • ~") + megabytesText(estimatedMB);
}

bool DocumentPagesController::sizeWarning() const
{
    return document_ && sizeWarnsAt(document_->estimatedSizeMB());
}

int DocumentPagesController::partsCount() const
{
    return document_ ? document_->estimatedPartsCount() : 0;
}

bool DocumentPagesController::canReduce() const
{
    // A single page is not offered the reduction.
    return document_ && document_->pageCount() >= 2;
}

bool DocumentPagesController::splitAvailable() const
{
    // splitSelection tests this again, so the rule does not depend on the toolbar hiding its
    // button.
    return document_ && !document_->isPiedadeSession();
}

QList<int> DocumentPagesController::selectedIndices() const
{
    // Worked out anew on each call, so a selected page that has moved is found at its new place.
    return selection_.indicesIn(pageIds());
}

void DocumentPagesController::setGenerating(bool generating)
{
    if (generating_ == generating)
        return;
    generating_ = generating;
    emit changed();
}

bool DocumentPagesController::canGenerate() const
{
    return document_ && document_->hasPages();
}

std::optional<std::pair<int, int>> DocumentPagesController::renderProgress(int rendering, int total)
{
    if (rendering <= 0 || total <= 0)
        return std::nullopt;
    // With 3 of 10 pages rendering this gives 10 - 3 + 1 = 8, so 8/10; with 1 left it gives 10/10.
    // The lower bound matters when more ids render than there are pages: 12 of 10 would give -1
    // and becomes 1.
    return std::pair{std::clamp(total - rendering + 1, 1, total), total};
}

std::optional<std::pair<int, int>> DocumentPagesController::currentRenderProgress() const
{
    if (!document_)
        return std::nullopt;
    const QStringList ids = document_->renderingPageIds();
    // The set counts an id once even if it is listed twice, which would otherwise push the
    // progress back.
    return renderProgress(int(QSet<QString>(ids.cbegin(), ids.cend()).size()), document_->pageCount());
}

QString DocumentPagesController::renderProgressText() const
{
    const auto progress = currentRenderProgress();
    // Nothing is rendering, or there are no pages: the empty text tells the screen to show no
    // progress.
    if (!progress)
        return {};
    return QString::number(progress->first) + QLatin1Char('/') + QString::number(progress->second);
}

QString DocumentPagesController::renderProgressLabel() const
{
    const auto progress = currentRenderProgress();
    if (!progress)
        return {};
    return QStringLiteral("Processando página ") + QString::number(progress->first) + QStringLiteral(" de ")
        + QString::number(progress->second);
}

QString DocumentPagesController::unreadPagesText(int count)
{
    // 1 gives "1 página"; 2 gives "2 páginas".
    const QString pages = count == 1 ? QStringLiteral("1 página") : QString::number(count) + QStringLiteral(" páginas");
    return QStringLiteral("Não foi possível reconhecer o texto de ") + pages
        + QStringLiteral(". O PDF foi salvo normalmente.");
}

// Answers an invalid QVariant when there is no document or no error. Reading has a side effect
// during a generation: it sets failureShown_, so showGenerationFailure then adds no second
// message.
QVariant DocumentPagesController::readError()
{
    if (!document_)
        return {};
    const std::optional<UiError> error = document_->uiError();
    if (!error)
        return {};
    // Shown now, it is the generation's one failure message.
    if (generating_)
        failureShown_ = true;
    // A retry outside a generation would run something the user never asked for again.
    return QVariantMap{{QStringLiteral("message"), error->message},
                       {QStringLiteral("retryable"), generating_ && error->retryable}};
}

// ---- document changes and messages ------------------------------------------------------

void DocumentPagesController::onDocumentChanged()
{
    // Ids of pages that have gone leave the selection before changed is emitted below, so the
    // indices QML reads then belong to existing pages.
    selection_.retainOnly(pageIds());
    // The history has moved on since the message was posted, so its undo would no longer revert
    // the action it names.
    if (undoSnack_ && undoRevision_ && document_->historyVersion() != *undoRevision_)
        withdrawUndoSnack();
    emit changed();
}

bool DocumentPagesController::ensureIdle()
{
    // Answers false without a message, since there is no queue to show one in.
    if (!hasServices())
        return false;
    if (!busy())
        return true;
    showBusy();
    return false;
}

void DocumentPagesController::showBusy()
{
    // The undo message may be queued behind the one on screen. Taking it out first and then
    // dismissing the current one keeps the busy message from waiting behind either.
    withdrawUndoSnack();
    messages_->dismiss();
    messages_->post({kBusyMessage, {}, {}, kBusyDuration});
}

void DocumentPagesController::forgetUndoSnack()
{
    // Clears only the record of the message; withdrawUndoSnack also takes it off the queue.
    undoSnack_ = 0;
    undoRevision_.reset();
}

void DocumentPagesController::withdrawUndoSnack()
{
    // The handle is copied and the record cleared before the queue is called, so a closed signal
    // sent during the withdrawal no longer matches undoSnack_.
    const MessageHandle handle = undoSnack_;
    forgetUndoSnack();
    // It may still wait behind another message: take it out wherever it is.
    if (handle && messages_)
        messages_->withdraw(handle);
}

void DocumentPagesController::showUndoSnack(const QString &text, bool keepCurrent)
{
    // Taken after the action has changed the document, so callers must change it first. The
    // message and its undo are valid for exactly this version.
    const int revision = document_->historyVersion();
    withdrawUndoSnack();
    // With keepCurrent the message on screen stays and this one queues behind it.
    if (!keepCurrent)
        messages_->dismiss();
    QPointer<DocumentPagesController> self(this);
    auto onUndo = [self, revision] {
        // Messages outlive screens: the action holds the same guard as any wait.
        if (!self || !self->stillShown() || self->document_->historyVersion() != revision)
            return;
        // The version still matches but the document cannot undo at the moment, so the user is
        // told to wait.
        if (self->document_->canUndo())
            self->document_->undo();
        else
            self->showBusy();
    };
    undoSnack_ = messages_->post({text, kUndoLabel, onUndo, kUndoDuration});
    undoRevision_ = revision;
}

// ---- taps, holds, drops, back ------------------------------------------------------------

void DocumentPagesController::tapPage(int index)
{
    if (!hasServices())
        return;
    const QStringList ids = pageIds();
    // The index comes from QML and may be older than the current page list.
    if (index < 0 || index >= ids.size())
        return;
    // In selection mode a tap toggles the page, otherwise it opens the editor. That task is not
    // kept; a QCoro coroutine runs on without it.
    if (selection_.isActive())
        selection_.toggle(ids[index]);
    else
        openEditor(index, kEditingMode, std::nullopt);
}

void DocumentPagesController::holdPage(const QString &id)
{
    // No idle check here: selecting pages leaves the document alone and works while pages render.
    if (selection_.isActive())
        selection_.toggle(id);
    else
        selection_.start(id);
}

void DocumentPagesController::reorder(int startIndex, int dropIndex)
{
    if (!hasServices())
        return;
    const QStringList ids = pageIds();
    if (startIndex < 0 || startIndex >= ids.size())
        return;
    // A drop on the starting place is a hold. It is handled before the idle check, so pages can be
    // selected while the document is busy.
    if (dropIndex == startIndex) {
        holdPage(ids[startIndex]);
        return;
    }
    if (!ensureIdle())
        return;
    // The target is a gap in the order before the move. Dragging 1 down to 3 gives 4, the gap
    // behind tile 3; dragging 3 up to 1 gives 1, the gap in front of tile 1.
    const int target = startIndex < dropIndex ? dropIndex + 1 : dropIndex;
    // Dragging one of several selected tiles moves them all; a tile outside the selection, or the
    // only selected one, moves alone.
    if (selection_.contains(ids[startIndex]) && selection_.count() > 1)
        document_->movePages(selection_.indicesIn(ids), target);
    else
        document_->reorderPages(startIndex, target);
}

void DocumentPagesController::goBack()
{
    // The first back press only ends selection mode; it takes another one to leave.
    if (selection_.isActive()) {
        selection_.clear();
        return;
    }
    leave(false);
}

QCoro::Task<void> DocumentPagesController::leave(bool discard)
{
    const LeaveRoutine &routine = discard ? discardToHome_ : leaveToHome_;
    // With no routine set, the matching signal leaves the decision to whoever listens.
    if (!routine) {
        emit(discard ? discardRequested() : leaveRequested());
        co_return;
    }
    // A copy in the coroutine frame: running the routine may close the screen and destroy this
    // object together with the member it came from.
    const LeaveRoutine run = routine;
    co_await run();
}

void DocumentPagesController::selectAll()
{
    selection_.selectOnly(pageIds());
}

// ---- page options and the editor ---------------------------------------------------------

QCoro::QmlTask DocumentPagesController::showPageOptions(const QString &id)
{
    return pageOptions(id);
}

// The id is taken by value because the coroutine still needs it after the sheet closes, when the
// caller's reference may be gone.
QCoro::Task<void> DocumentPagesController::pageOptions(QString id)
{
    if (!hasServices())
        co_return;
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = pageOptionsSheet();
    QPointer<DocumentPagesController> self(this);
    const QVariant row = co_await dialogs_->ask(request);
    if (!self || !stillShown() || !row.isValid())
        co_return;
    // Looked up only after the sheet has closed, because the page may have moved in the meantime.
    const int index = int(pageIds().indexOf(id));
    if (index < 0)
        co_return; // the page went while the sheet was open
    const std::optional<PageOption> choice = chosenIn(pageOptionNames, row);
    // An answer outside the table ends here without doing anything.
    if (!choice)
        co_return;
    // Named locals: GCC 12 miscompiles initializer lists inside a co_await.
    const QList<int> only{index};
    // Left empty, it tells openEditor to set no limit on the pages. Editing passes this, while
    // cropping passes just the one page.
    const std::optional<QList<int>> everyPage;
    switch (*choice) {
    case PageOption::edit:
        co_await openEditor(index, kEditingMode, everyPage);
        break;
    case PageOption::crop:
        co_await openEditor(index, kCroppingMode, only);
        break;
    case PageOption::rotate:
        co_await rotatePages(only);
        break;
    case PageOption::remove:
        co_await deletePages(only);
        break;
    }
}

QCoro::QmlTask DocumentPagesController::editPage(int index)
{
    return openEditor(index, kEditingMode, std::nullopt);
}

QCoro::QmlTask DocumentPagesController::cropPage(int index)
{
    // Limits the editor to this page, whereas editPage leaves the list open.
    return openEditor(index, kCroppingMode, QList<int>{index});
}

QCoro::Task<void> DocumentPagesController::openEditor(int index, QString mode, std::optional<QList<int>> pageIndices)
{
    if (!hasServices())
        co_return;
    QVariantMap properties{{QStringLiteral("initialIndex"), index}, {QStringLiteral("mode"), mode}};
    // An absent list reaches QML as null; an invalid QVariant would arrive as undefined.
    properties.insert(QStringLiteral("pageIndices"),
                      pageIndices ? QVariant::fromValue(*pageIndices) : QVariant::fromValue(nullptr));
    co_await navigator_->push(Screen(Route::pageEdit, properties));
}

// ---- batch actions -----------------------------------------------------------------------

QCoro::QmlTask DocumentPagesController::rotateSelected()
{
    return rotatePages(selectedIndices());
}

QCoro::QmlTask DocumentPagesController::chooseFilter()
{
    return filterPages();
}

QCoro::QmlTask DocumentPagesController::extractSelected()
{
    return extractPages();
}

QCoro::QmlTask DocumentPagesController::splitSelected()
{
    return splitSelection();
}

QCoro::QmlTask DocumentPagesController::deleteSelected()
{
    // The flag makes deletePages end selection mode once the pages are gone.
    return deletePages(selectedIndices(), true);
}

QCoro::Task<void> DocumentPagesController::rotatePages(QList<int> indices)
{
    // Emptiness is tested first, so a call with nothing to rotate brings up no busy message.
    if (indices.isEmpty() || !ensureIdle())
        co_return;
    QPointer<DocumentProvider> document = document_;
    co_await document->rotatePages(indices);
}

QCoro::Task<void> DocumentPagesController::filterPages()
{
    const QList<int> indices = selectedIndices();
    if (indices.isEmpty() || !ensureIdle())
        co_return;
    // The first selected page stands for the whole selection: it supplies both the preview images
    // and the filter marked as current.
    const int first = indices.first();
    const ImageFilter current = document_->pages()[first].edits().filter();
    // QCoro tasks start when they are called, so the previews are already under way when the sheet
    // opens. The sheet takes the task over.
    QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> previews = document_->filterPreviewsFor(first);
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    const std::optional<ImageFilter> chosen =
        co_await showBatchFilterSheet(dialogs, int(indices.size()), std::move(previews), current);
    if (!chosen || !self || !stillShown())
        co_return;
    // Both the selection and the idle state may have changed while the sheet was open. If one of
    // three selected pages has gone, the filter goes to the remaining two.
    const QList<int> now = selectedIndices();
    if (now.isEmpty() || !ensureIdle())
        co_return;
    QPointer<DocumentProvider> document = document_;
    co_await document->applyFilterToPages(now, *chosen);
}

QCoro::Task<void> DocumentPagesController::extractPages()
{
    const QList<int> indices = selectedIndices();
    if (indices.isEmpty() || !ensureIdle())
        co_return;
    // No setting means no cover page.
    const bool showCover = showCover_ ? showCover_() : false;
    QPointer<DocumentProvider> document = document_;
    QPointer<DocumentPagesController> self(this);
    const QStringList files = co_await document->extractToNewPdf(indices, showCover);
    // An empty list means nothing was written, so there is no result to show.
    if (!self || !stillShown() || files.isEmpty())
        co_return;
    // Without form data the folder is empty. document_ can be used again here because stillShown
    // has just tested it.
    const QString folder = document_->formData() ? document_->formData()->folderPath() : QString();
    const int unread = document_->ocrFailedPages();
    if (showExtractResult_) {
        // Copied into the frame before the wait, so the running function does not depend on this
        // object staying alive.
        const ExtractResult show = showExtractResult_;
        co_await show(folder, unread, files);
    } else {
        DialogPresenter &dialogs = *dialogs_;
        co_await showPdfToolsResult(dialogs, PdfToolsResultActions{}, folder, unread, files);
    }
}

QCoro::Task<void> DocumentPagesController::splitSelection()
{
    const QList<int> indices = selectedIndices();
    // The idle check comes last because it is the one that shows a message; an empty selection or
    // an unavailable split ends silently.
    if (indices.isEmpty() || !splitAvailable() || !ensureIdle())
        co_return;
    QPointer<DocumentProvider> document = document_;
    QPointer<DocumentPagesController> self(this);
    const int split = co_await document->splitPages(indices);
    // When no page was split there is nothing to undo, and the selection is kept.
    if (!self || !stillShown() || split == 0)
        co_return;
    selection_.clear();
    // The text counts the pages that were split, not those selected. With 3 selected and 2 split
    // it says 2, and as 2 < 3 the message already on screen is kept.
    const QString text = split == 1 ? QStringLiteral("1 página dividida")
                                    : QString::number(split) + QStringLiteral(" páginas divididas");
    // Pages that could not be split have their message on screen: the undo message waits behind it.
    showUndoSnack(text, split < indices.size());
}

QCoro::Task<void> DocumentPagesController::deletePages(QList<int> indices, bool fromSelection)
{
    if (indices.isEmpty() || !ensureIdle())
        co_return;
    // Removing every page means giving up the document, so this goes to the discard routine and
    // removes nothing itself.
    if (indices.size() >= document_->pageCount()) {
        co_await leave(true);
        co_return;
    }
    // The document can still refuse after the idle check; the user then sees the busy message and
    // the selection stays.
    if (!document_->removePages(indices)) {
        showBusy();
        co_return;
    }
    // A delete from a page's options sheet does not end selection mode; onDocumentChanged drops
    // the removed page's id from the selection.
    if (fromSelection)
        selection_.clear();
    // Posted after the removal, so the undo is tied to the version that the removal produced.
    showUndoSnack(indices.size() == 1 ? QStringLiteral("1 página excluída")
                                      : QString::number(indices.size()) + QStringLiteral(" páginas excluídas"));
}

// ---- generation ---------------------------------------------------------------------------

QCoro::QmlTask DocumentPagesController::generate()
{
    return generatePdf();
}

QCoro::Task<void> DocumentPagesController::generatePdf()
{
    if (generating_ || !hasServices())
        co_return;
    // Set before the first wait: a second press finds it.
    setGenerating(true);
    // The flag belongs to a single run; left over from the last one it would hide this run's
    // failure.
    failureShown_ = false;
    QPointer<DocumentPagesController> self(this);
    QPointer<DocumentProvider> document = document_;
    QPointer<TransientMessageQueue> messages = messages_;
    Navigator *navigator = navigator_;
    std::exception_ptr failure;
    try {
        const std::optional<QString> path = co_await runGeneration();
        // The run may end after the screen has closed. The flag is still reset if this object
        // lives, but no message or result screen follows.
        if (!self || !stillShown()) {
            if (self)
                setGenerating(false);
            co_return;
        }
        if (!path) {
            // Stays silent if readError has already shown the error or the user cancelled the
            // dialog.
            showGenerationFailure();
            setGenerating(false);
            co_return;
        }
        // Taken into locals while this screen is still in place, for the messages posted after it
        // has been replaced.
        const bool compressed = document && document->autoCompressed();
        const int unread = document ? document->ocrFailedPages() : 0;
        setGenerating(false);
        // The result screen takes this screen's place: from here on only locals are used.
        navigator->replace(Screen(Route::pdfPreview, {{QStringLiteral("pdfPath"), *path}}));
        if (messages) {
            if (compressed)
                messages->post({kAutoCompressed, {}, {}, kAutoCompressedDuration});
            if (unread > 0) {
                TransientMessage recognition;
                recognition.text = unreadPagesText(unread);
                messages->post(std::move(recognition));
            }
        }
        co_return;
    } catch (...) {
        // Kept for the code below, which first makes sure this object still exists and then builds
        // the message.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (stillShown()) {
        const UiError error = UiError::from(failure, QStringLiteral("gerar o PDF"));
        showFailure(error.message, error.retryable);
    }
    setGenerating(false);
}

QCoro::Task<std::optional<QString>> DocumentPagesController::runGeneration()
{
    const bool showCover = showCover_ ? showCover_() : false;
    QPointer<DocumentProvider> document = document_;
    // Filed PDFs opened for editing are written back over themselves.
    if (document->isEditingExisting())
        co_return co_await document->generatePdfAndReplace(showCover);

    QPointer<DocumentPagesController> self(this);
    // Only new PDFs get here, and only they can meet a taken name.
    const bool exists = co_await document->checkFileExists();
    bool overwriteBase = false;
    if (exists && self && stillShown()) {
        const std::optional<DuplicateFileChoice> answer = co_await showDuplicateFileDialog();
        if (!answer) {
            // The user chose not to go on: nothing failed.
            if (self)
                failureShown_ = true;
            co_return std::nullopt;
        }
        // keepBoth leaves this false, just as a free name does; only an explicit replace permits
        // overwriting.
        overwriteBase = *answer == DuplicateFileChoice::replace;
    }
    // A screen closed meanwhile still gets its PDF: a further file, never a replaced one.
    if (!document)
        co_return std::nullopt;
    co_return co_await document->generatePdf(overwriteBase, showCover);
}

QCoro::Task<std::optional<DuplicateFileChoice>> DocumentPagesController::showDuplicateFileDialog()
{
    // The two real choices carry names from the table and Cancelar an empty QVariant, so
    // cancelling comes back as no choice.
    DialogRequest request;
    request.content = duplicateFileNotice();
    // Given in the order shown: a platform button box would reorder them.
    request.buttons = {
        DialogButton{QStringLiteral("Cancelar"), QVariant()},
        DialogButton{QStringLiteral("Manter ambos"), answerFor(duplicateFileChoiceNames, DuplicateFileChoice::keepBoth),
                     ButtonEmphasis::outlined},
        DialogButton{QStringLiteral("Substituir"), answerFor(duplicateFileChoiceNames, DuplicateFileChoice::replace),
                     ButtonEmphasis::filled, true}};
    DialogPresenter &dialogs = *dialogs_;
    const QVariant answer = co_await dialogs.ask(std::move(request));
    co_return chosenIn(duplicateFileChoiceNames, answer);
}

void DocumentPagesController::showGenerationFailure()
{
    if (!failureShown_)
        showFailure(kGenerationFailed, true);
}

void DocumentPagesController::showFailure(const QString &message, bool retryable)
{
    // The retry can be pressed after this screen has gone, so it holds a QPointer and does nothing
    // unless the screen is still shown.
    QPointer<DocumentPagesController> self(this);
    auto retry = [self] {
        if (self && self->stillShown())
            self->generatePdf();
    };
    messages_->showUiError(message, retryable, retry);
}

QCoro::QmlTask DocumentPagesController::compressAll()
{
    return compressAllPages();
}

QCoro::Task<void> DocumentPagesController::compressAllPages()
{
    if (!hasServices())
        co_return;
    // Original sizes in page order. The sheet gets them together with the current estimate.
    QList<qint64> originals;
    for (const DocumentPage &page : document_->pages())
        originals << page.originalSizeBytes();
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    QPointer<DocumentProvider> document = document_;
    const std::optional<int> quality = co_await showCompressionSheet(dialogs, originals, document->estimatedSizeMB());
    if (!quality || !self || !stillShown() || !document)
        co_return;
    // Built after the sheet has closed, from the page count at that time, so no index comes from
    // an older page list.
    QList<int> every;
    for (int i = 0; i < document->pageCount(); ++i)
        every << i;
    // Not waited for: the grid follows the renders as they finish.
    document->compressPages(every, *quality);
}

// ---- adding pages ------------------------------------------------------------------------

QCoro::QmlTask DocumentPagesController::showAddOptions()
{
    return addOptions();
}

QCoro::QmlTask DocumentPagesController::startScanner()
{
    return scan();
}

QCoro::QmlTask DocumentPagesController::pickFromGallery()
{
    return importFromGallery();
}

QCoro::QmlTask DocumentPagesController::pickPdf()
{
    return importPdf();
}

QCoro::Task<void> DocumentPagesController::addOptions()
{
    if (!hasServices())
        co_return;
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    const QVariantMap capabilities = CapabilitiesContext::capabilities();
    // Closing the sheet without choosing gives no way, and the flow ends there.
    const std::optional<AddPagesWay> way = co_await showAddPagesSheet(dialogs, capabilities);
    if (!way || !self || !stillShown())
        co_return;
    switch (*way) {
    case AddPagesWay::scan:
        co_await scan();
        break;
    case AddPagesWay::gallery:
        co_await importFromGallery();
        break;
    case AddPagesWay::pdf:
        co_await importPdf();
        break;
    }
}

// Worked out from the selection and the current order. An empty result also tells followInsertion
// to leave the selection alone.
std::optional<int> DocumentPagesController::insertionIndex() const
{
    return selection_.insertionIndexIn(pageIds());
}

void DocumentPagesController::followInsertion(std::optional<int> insertAt, const QSet<QString> &before)
{
    if (!insertAt)
        return;
    // Ends up as the last page in document order whose id is not in before. With a, b, c before
    // and a, b, x, y, c after, that is y.
    QString newest;
    for (const QString &id : pageIds()) {
        if (!before.contains(id))
            newest = id;
    }
    // The next addition then lands after the newest page.
    if (!newest.isEmpty())
        selection_.selectOnly({newest});
}

QCoro::Task<void> DocumentPagesController::scan()
{
    if (!hasServices())
        co_return;
    QPointer<DocumentPagesController> self(this);
    // A copy, because this object may be destroyed while the capture is open.
    const CaptureContext context = capture_;
    std::optional<CapturedImages> captured = co_await CaptureActions::scanOrCamera(context);
    if (!self)
        co_return; // the screen went while the capture was open
    // Scanned pages are added without the closing report; those from the gallery ask for it with
    // true.
    co_await addCaptured(std::move(captured), false);
}

QCoro::Task<void> DocumentPagesController::importFromGallery()
{
    if (!hasServices())
        co_return;
    QPointer<DocumentPagesController> self(this);
    const CaptureContext context = capture_;
    std::optional<CapturedImages> captured = co_await CaptureActions::pickFromGallery(context);
    if (!self)
        co_return; // the screen went while the capture was open
    co_await addCaptured(std::move(captured), true);
}

QCoro::Task<void> DocumentPagesController::addCaptured(std::optional<CapturedImages> captured, bool thenReport)
{
    QPointer<DocumentPagesController> self(this);
    // Covers a cancelled capture as well as a screen that closed while it was open.
    if (!captured || !self || !stillShown())
        co_return;
    // The place and the old ids are taken after the capture and right before the import, so they
    // describe the document that the pages are added to.
    const std::optional<int> insertAt = insertionIndex();
    const QStringList ids = pageIds();
    const QSet<QString> before(ids.cbegin(), ids.cend());
    QPointer<DocumentProvider> document = document_;
    const QList<int> added = co_await document->addPages(captured->paths, captured->source, insertAt);
    // A failed import has told the user through the session's error: nothing follows.
    if (!self || !stillShown() || added.isEmpty())
        co_return;
    followInsertion(insertAt, before);
    // The crop review comes before the report and may take a while, so the screen is tested again
    // in between.
    co_await reviewCrops(added);
    if (thenReport && self && stillShown())
        co_await reportAdded(int(added.size()));
}

QCoro::Task<void> DocumentPagesController::importPdf()
{
    if (!hasServices())
        co_return;
    QPointer<DocumentPagesController> self(this);
    const CaptureContext context = capture_;
    const std::optional<QString> path = co_await CaptureActions::pickPdf(context);
    if (!path || !self || !stillShown())
        co_return;
    // Read once the file has been picked, since the selection and the pages may have changed while
    // the picker was open.
    const std::optional<int> insertAt = insertionIndex();
    const QStringList ids = pageIds();
    const QSet<QString> before(ids.cbegin(), ids.cend());
    QPointer<DocumentProvider> document = document_;
    // Answers a count, unlike addPages, which gives the indices that the crop review needs.
    const int added = co_await document->addPagesFromPdf(*path, insertAt);
    if (!self || !stillShown() || added <= 0)
        co_return;
    // Pages from a PDF need no crop review.
    followInsertion(insertAt, before);
    co_await reportAdded(added);
}

QCoro::Task<void> DocumentPagesController::reviewCrops(QList<int> added)
{
    // Uses document_ without a test: addCaptured has checked it just before, with no wait in
    // between.
    const QList<int> queue = document_->cropQueueFor(added);
    if (queue.isEmpty())
        co_return;
    const std::optional<QList<int>> pages = queue;
    // The editor opens on the first queued page and is limited to the queue, so pages that need no
    // review are left out.
    co_await openEditor(queue.first(), kCroppingMode, pages);
}

QCoro::Task<void> DocumentPagesController::reportAdded(int count)
{
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    const bool more = co_await showPagesAddedSheet(dialogs, count);
    // Leads back to the add sheet, so the user can go on adding in rounds until one of the sheets
    // is closed without a choice.
    if (more && self && stillShown())
        co_await addOptions();
}

} // namespace paginor
