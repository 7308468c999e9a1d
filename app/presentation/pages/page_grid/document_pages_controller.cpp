/*
 * Drives the page grid: it turns taps, holds, drops and batch buttons into calls on the document
 * and offers an undo message after deletions and splits. The selection holds page ids, which are
 * turned into indices just before use, because pages can move or vanish during a wait. Many edits
 * first pass ensureIdle(), which answers with the busy message while pages are processed or
 * rendered. Changes of the document, the selection and the generation all leave as one changed
 * signal. Generating and adding pages are left to two flows that get their services from
 * setServices().
 */
#include "presentation/pages/page_grid/document_pages_controller.h"

#include "core/utils/byte_size.h"
#include "core/utils/required_services.h"
#include "domain/entities/ui_error.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/pdf_tools_result.h"
#include "presentation/widgets/pages/batch_filter_sheet.h"
#include "presentation/widgets/pages/compression_sheet.h"

#include <QVariantMap>

#include <algorithm>

namespace paginor {

namespace {

// The rows of a page's options sheet, as the sheet names them.
enum class PageOption { edit, crop, rotate, remove };
// Translates the row reported by the sheet into an option. The strings must match the sheet's own;
// note that `remove` goes by "delete".
constexpr ValueNames<PageOption, 4> pageOptionNames = {{
    {PageOption::edit, u"edit"},
    {PageOption::crop, u"crop"},
    {PageOption::rotate, u"rotate"},
    {PageOption::remove, u"delete"},
}};

} // namespace

QUrl DocumentPagesController::pageOptionsSheet()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/page_grid/PageOptionsSheet.qml"));
}

// The adding flow shares this controller's selection and asks for the page ids through the lambda
// at each use, so it sees the order of that moment.
DocumentPagesController::DocumentPagesController(QObject *parent)
    : QObject(parent)
    , generation_(this)
    , addPages_(
          selection_, [this] { return pageIds(); }, this)
{
    ensureQmlTasksRegistered();
    connect(&selection_, &PageSelectionController::changed, this, &DocumentPagesController::changed);
    connect(&generation_, &PdfGenerationFlow::changed, this, &DocumentPagesController::changed);
}

DocumentPagesController::~DocumentPagesController()
{
    // Cut by hand because ~QObject cuts connections only after the members are gone, and both
    // handlers use members.
    disconnect(documentSubscription_);
    disconnect(closedSubscription_);
}

void DocumentPagesController::setServices(Services services)
{
    requireServices("DocumentPagesController", services.document, services.navigator, services.dialogs,
                    services.messages);
    // Lets the services be set again without the previous document or message queue still reaching
    // this controller.
    disconnect(documentSubscription_);
    disconnect(closedSubscription_);
    document_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
    generation_.setServices(services);
    addPages_.setServices({.document = document_, .navigator = navigator_, .dialogs = dialogs_});
    documentSubscription_ =
        connect(document_, &DocumentProvider::changed, this, &DocumentPagesController::onDocumentChanged);
    // However the undo message leaves, it is no longer the one to withdraw.
    closedSubscription_ = connect(messages_, &TransientMessageQueue::closed, this, [this](quint64 handle) {
        // The queue reports every closed message; only the handle of the current undo message
        // matters here.
        if (handle == undoSnack_)
            forgetUndoSnack();
    });
    emit changed();
}

void DocumentPagesController::setLeaveRoutines(LeaveRoutine leaveToHome, LeaveRoutine discardToHome)
{
    leaveToHome_ = std::move(leaveToHome);
    discardToHome_ = std::move(discardToHome);
}

void DocumentPagesController::setCoverSetting(CoverSetting showCover)
{
    // Copied first and moved second: both this controller, for extraction, and the generation flow
    // need the setting.
    showCover_ = showCover;
    generation_.setCoverSetting(std::move(showCover));
}

bool DocumentPagesController::hasServices() const
{
    return document_ != nullptr;
}

void DocumentPagesController::setCaptureContext(CaptureContext context)
{
    addPages_.setCaptureContext(std::move(context));
}

bool DocumentPagesController::stillShown() const
{
    return navigator_ && document_ && navigator_->isShown(this);
}

// ---- state -----------------------------------------------------------------------------

bool DocumentPagesController::busy() const
{
    return document_ && (document_->isProcessing() || !document_->renderingPageIds().isEmpty());
}

QStringList DocumentPagesController::pageIds() const
{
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
    return document_ && document_->pageCount() >= 2;
}

bool DocumentPagesController::splitAvailable() const
{
    return document_ && !document_->isPiedadeSession();
}

QList<int> DocumentPagesController::selectedIndices() const
{
    // Returns an empty list when nothing is selected, which the batch actions take as nothing to
    // do.
    return selection_.indicesIn(pageIds());
}

bool DocumentPagesController::canGenerate() const
{
    return document_ && document_->hasPages();
}

std::optional<std::pair<int, int>> DocumentPagesController::renderProgress(int rendering, int total)
{
    if (rendering <= 0 || total <= 0)
        return std::nullopt;
    // Counts the page being worked on, from 1. With 10 pages, 10 still rendering gives 1 of 10, 4
    // gives 7 of 10 and 1 gives 10 of 10. The clamp holds the result in range if more pages render
    // than the total says.
    return std::pair{std::clamp(total - rendering + 1, 1, total), total};
}

std::optional<std::pair<int, int>> DocumentPagesController::currentRenderProgress() const
{
    if (!document_)
        return std::nullopt;
    // The set counts a page once even if its id is listed several times.
    const QStringList ids = document_->renderingPageIds();
    return renderProgress(int(QSet<QString>(ids.cbegin(), ids.cend()).size()), document_->pageCount());
}

QString DocumentPagesController::renderProgressText() const
{
    const auto progress = currentRenderProgress();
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

// Reading has a side effect: during a generation it records that the failure has been shown. Call
// it only when the message is really going to be displayed.
QVariant DocumentPagesController::readError()
{
    if (!document_)
        return {};
    const std::optional<UiError> error = document_->uiError();
    if (!error)
        return {};
    // Shown now, it is the generation's one failure message.
    const bool generating = generation_.generating();
    if (generating)
        generation_.setFailureShown();
    // A retry outside a generation would run something the user never asked for again.
    return QVariantMap{{QStringLiteral("message"), error->message},
                       {QStringLiteral("retryable"), generating && error->retryable}};
}

// ---- document changes and messages ------------------------------------------------------

void DocumentPagesController::onDocumentChanged()
{
    // Drops removed pages from the selection before changed() goes out, so listeners never read a
    // selection with ids the document no longer has.
    selection_.retainOnly(pageIds());
    // The undo offer belongs to one history version; once the document is at another, undoing
    // would take back a different step.
    if (undoSnack_ && undoRevision_ && document_->historyVersion() != *undoRevision_)
        withdrawUndoSnack();
    emit changed();
}

// Returns true only when an edit may start now. When busy it also tells the user, so callers just
// return; without services it fails silently.
bool DocumentPagesController::ensureIdle()
{
    if (!hasServices())
        return false;
    if (!busy())
        return true;
    showBusy();
    return false;
}

void DocumentPagesController::showBusy()
{
    // An undo offer cannot be carried out while busy, so it goes first, even if it is not the
    // message on screen.
    withdrawUndoSnack();
    messages_->dismiss();
    messages_->post({kBusyMessage, {}, {}, kBusyDuration});
}

void DocumentPagesController::forgetUndoSnack()
{
    undoSnack_ = 0;
    undoRevision_.reset();
}

void DocumentPagesController::withdrawUndoSnack()
{
    // The handle is saved and the state cleared before the queue is told, so the closed signal of
    // this message finds no match and does nothing further.
    const MessageHandle handle = undoSnack_;
    forgetUndoSnack();
    // It may still wait behind another message: take it out wherever it is.
    if (handle && messages_)
        messages_->withdraw(handle);
}

// Call it after the edit: the history version read here is the one the edit left, and the offer
// holds for that version alone. `keepCurrent` leaves the message on screen in place instead of
// dismissing it.
void DocumentPagesController::showUndoSnack(const QString &text, bool keepCurrent)
{
    const int revision = document_->historyVersion();
    withdrawUndoSnack();
    if (!keepCurrent)
        messages_->dismiss();
    QPointer<DocumentPagesController> self(this);
    auto onUndo = [self, revision] {
        // Messages outlive screens: the action holds the same guard as any wait.
        if (!self || !self->stillShown() || self->document_->historyVersion() != revision)
            return;
        // The version still matches but the document refuses to undo at this moment, so the user
        // gets the busy message.
        if (self->document_->canUndo())
            self->document_->undo();
        else
            self->showBusy();
    };
    // Stored only after the old message was withdrawn, so the closing of that one cannot erase the
    // new handle.
    undoSnack_ = messages_->post({text, kUndoLabel, onUndo, kUndoDuration});
    undoRevision_ = revision;
}

// ---- taps, holds, drops, back ------------------------------------------------------------

void DocumentPagesController::tapPage(int index)
{
    if (!hasServices())
        return;
    const QStringList ids = pageIds();
    if (index < 0 || index >= ids.size())
        return;
    // While a selection is active, taps select. Otherwise the editor opens on all pages, starting
    // at this one; the task is not awaited, as a QCoro task starts at once and runs on by itself.
    if (selection_.isActive())
        selection_.toggle(ids[index]);
    else
        openEditor(index, CropEditMode::Editing, std::nullopt);
}

void DocumentPagesController::holdPage(const QString &id)
{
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
    // A page dropped on its own place was held and not moved, so it counts as a hold. This comes
    // before the idle check, so selecting works while pages render.
    if (dropIndex == startIndex) {
        holdPage(ids[startIndex]);
        return;
    }
    if (!ensureIdle())
        return;
    // The target is a gap in the list before the page is taken out. Dragging page 1 onto page 3
    // gives gap 4, behind page 3; dragging page 3 onto page 1 gives gap 1, in front of it.
    const int target = startIndex < dropIndex ? dropIndex + 1 : dropIndex;
    // Dragging one page of a larger selection moves the whole selection; an unselected page moves
    // alone.
    if (selection_.contains(ids[startIndex]) && selection_.count() > 1)
        document_->movePages(selection_.indicesIn(ids), target);
    else
        document_->reorderPages(startIndex, target);
}

void DocumentPagesController::goBack()
{
    // The first back only ends the selection; the next one leaves the screen.
    if (selection_.isActive()) {
        selection_.clear();
        return;
    }
    leave(false);
}

QCoro::Task<void> DocumentPagesController::leave(bool discard)
{
    const LeaveRoutine &routine = discard ? discardToHome_ : leaveToHome_;
    if (!routine) {
        // With no routine set, the choice is passed on as a signal and the task completes without
        // waiting for whoever handles it.
        emit(discard ? discardRequested() : leaveRequested());
        co_return;
    }
    // Run from a copy in the coroutine frame: leaving can destroy this controller, and the member
    // with it, while the routine is still suspended.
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
    // The sheet was opened for an id, not an index, so the page is found again at its present
    // position.
    const int index = int(pageIds().indexOf(id));
    if (index < 0)
        co_return; // the page went while the sheet was open
    const std::optional<PageOption> choice = chosenIn(pageOptionNames, row);
    if (!choice)
        co_return;
    // Named locals: GCC 12 miscompiles initializer lists inside a co_await.
    const QList<int> only{index};
    // No list means the editor gets all pages; cropping from this sheet gets a list with just the
    // one page.
    const std::optional<QList<int>> everyPage;
    switch (*choice) {
    case PageOption::edit:
        co_await openEditor(index, CropEditMode::Editing, everyPage);
        break;
    case PageOption::crop:
        co_await openEditor(index, CropEditMode::Cropping, only);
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
    return openEditor(index, CropEditMode::Editing, std::nullopt);
}

QCoro::QmlTask DocumentPagesController::cropPage(int index)
{
    return openEditor(index, CropEditMode::Cropping, QList<int>{index});
}

QCoro::Task<void> DocumentPagesController::openEditor(int index, CropEditMode mode,
                                                      std::optional<QList<int>> pageIndices)
{
    if (!hasServices())
        co_return;
    QVariantMap properties{{QStringLiteral("initialIndex"), index},
                           {QStringLiteral("mode"), QVariant::fromValue(mode)}};
    // The property is always passed, as null when there is no list, so the page can tell "no
    // restriction" from a list of indices.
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
    // The flag makes a successful deletion end the selection, unlike a deletion from the options
    // sheet.
    return deletePages(selectedIndices(), true);
}

QCoro::Task<void> DocumentPagesController::rotatePages(QList<int> indices)
{
    // Emptiness is tested first, so an action without pages does not bring up the busy message.
    // The other batch actions keep the same order.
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
    const int first = indices.first();
    // The sheet gets the filter of the first selected page as the current one, even when the other
    // pages have different filters.
    const ImageFilter current = document_->pages()[first].edits().filter();
    // Started before the sheet opens and handed over unfinished, so the sheet need not wait for
    // the previews to appear.
    QCoro::Task<std::optional<QMap<ImageFilter, QByteArray>>> previews = document_->filterPreviewsFor(first);
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    const std::optional<ImageFilter> chosen =
        co_await showBatchFilterSheet(dialogs, int(indices.size()), std::move(previews), current);
    if (!chosen || !self || !stillShown())
        co_return;
    // Selection and busy state are both read again: pages may have gone or begun rendering while
    // the sheet was open, and the old indices could then point at other pages.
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
    // Without a cover setting the extracted PDF gets no cover.
    const bool showCover = showCover_ ? showCover_() : false;
    QPointer<DocumentProvider> document = document_;
    QPointer<DocumentPagesController> self(this);
    const QStringList files = co_await document->extractToNewPdf(indices, showCover);
    // No files means nothing was produced, so no result is shown.
    if (!self || !stillShown() || files.isEmpty())
        co_return;
    const QString folder = document_->formData() ? document_->formData()->folderPath() : QString();
    const int unread = document_->ocrFailedPages();
    // A result routine that was set replaces the standard result sheet. It is copied for the same
    // reason as the leave routine: the wait may outlast this controller.
    if (showExtractResult_) {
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
    if (indices.isEmpty() || !splitAvailable() || !ensureIdle())
        co_return;
    QPointer<DocumentProvider> document = document_;
    QPointer<DocumentPagesController> self(this);
    const int split = co_await document->splitPages(indices);
    // A count of zero leaves the selection untouched and offers no undo.
    if (!self || !stillShown() || split == 0)
        co_return;
    selection_.clear();
    const QString text = split == 1 ? QStringLiteral("1 página dividida")
                                    : QString::number(split) + QStringLiteral(" páginas divididas");
    // Pages that could not be split have their message on screen: the undo message waits behind it.
    showUndoSnack(text, split < indices.size());
}

QCoro::Task<void> DocumentPagesController::deletePages(QList<int> indices, bool fromSelection)
{
    if (indices.isEmpty() || !ensureIdle())
        co_return;
    // Deleting every page, say 5 of 5, is treated as discarding the document: no page is removed
    // here, and the discard routine or signal takes over.
    if (indices.size() >= document_->pageCount()) {
        co_await leave(true);
        co_return;
    }
    // The document can still refuse after the idle check; then nothing is deleted and the
    // selection remains.
    if (!document_->removePages(indices)) {
        showBusy();
        co_return;
    }
    if (fromSelection)
        selection_.clear();
    // Posted after the removal, so that the undo offer is tied to the version the deletion
    // produced.
    showUndoSnack(indices.size() == 1 ? QStringLiteral("1 página excluída")
                                      : QString::number(indices.size()) + QStringLiteral(" páginas excluídas"));
}

// ---- generation and compression ----------------------------------------------------------

QCoro::QmlTask DocumentPagesController::generate()
{
    return generation_.generatePdf();
}

QCoro::QmlTask DocumentPagesController::compressAll()
{
    return compressAllPages();
}

QCoro::Task<void> DocumentPagesController::compressAllPages()
{
    if (!hasServices())
        co_return;
    QList<qint64> originals;
    for (const DocumentPage &page : document_->pages())
        originals << page.originalSizeBytes();
    DialogPresenter &dialogs = *dialogs_;
    QPointer<DocumentPagesController> self(this);
    QPointer<DocumentProvider> document = document_;
    // The sheet gets the original size of each page along with the present estimate; no value back
    // means it was closed without choosing.
    const std::optional<int> quality = co_await showCompressionSheet(dialogs, originals, document->estimatedSizeMB());
    if (!quality || !self || !stillShown() || !document)
        co_return;
    // Built after the wait from the page count of that moment, so pages added or removed meanwhile
    // are accounted for.
    QList<int> every;
    for (int i = 0; i < document->pageCount(); ++i)
        every << i;
    // Not waited for: the grid follows the renders as they finish.
    document->compressPages(every, *quality);
}

// ---- adding pages ------------------------------------------------------------------------

QCoro::QmlTask DocumentPagesController::showAddOptions()
{
    // This and the three calls below only wrap the adding flow's tasks for QML; checks for
    // services and for a closed screen are made in the flow.
    return addPages_.addOptions();
}

QCoro::QmlTask DocumentPagesController::startScanner()
{
    return addPages_.scan();
}

QCoro::QmlTask DocumentPagesController::pickFromGallery()
{
    return addPages_.importFromGallery();
}

QCoro::QmlTask DocumentPagesController::pickPdf()
{
    return addPages_.importPdf();
}

} // namespace paginor
