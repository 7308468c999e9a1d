/*
 * Drives the page screen from its opening to its closing: the walk over page indices, the recorded
 * edits with their undo, and the removal of pages. Services have to be set before start, which
 * opens the edit session and fills the walk; from then on state changes end in notify, which
 * raises the revision, tells the bindings and hands the current page to the edit view. Edits are
 * passed to the document session as transforms, and the values they replace come back through
 * shared holders to become undo groups. The coroutines keep guarded pointers to the controller and
 * the session, because either can be destroyed while they wait.
 */
#include "presentation/pages/edit/page_edit_controller.h"

#include "core/utils/enumerator_from.h"
#include "core/utils/required_services.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/edit/compare_hold_view_state.h"
#include "presentation/widgets/edit/edit_mode_view_state.h"

#include <QQuickWindow>

namespace paginor {

namespace {

using EditTransform = std::function<PageEdits(const PageEdits &)>;

// Drops every `removed` and lowers the values above it by one, order kept.
QList<int> withoutIndex(const QList<int> &values, int removed)
{
    QList<int> shifted;
    shifted.reserve(values.size());
    // With values {0, 2, 3, 5} and 2 removed the result is {0, 2, 4}: 0 stays, 2 is dropped, 3
    // becomes 2 and 5 becomes 4.
    for (const int value : values) {
        if (value != removed)
            shifted << (value > removed ? value - 1 : value);
    }
    return shifted;
}

// A free function with the pointer passed by value, so the coroutine keeps its own copy of it and
// depends neither on the controller nor on the lambda that called it.
QCoro::Task<std::optional<FilterPreviews>> previewsOf(QPointer<DocumentProvider> session, int index)
{
    if (!session)
        co_return std::nullopt;
    co_return co_await session->filterPreviewsFor(index);
}

// The bytes, or null.
QCoro::Task<QVariant> comparisonOf(QPointer<DocumentProvider> session, int index)
{
    // A variant holding nullptr reaches QML as null, whereas an invalid variant would arrive as
    // undefined.
    if (!session)
        co_return QVariant::fromValue(nullptr);
    const std::optional<QByteArray> bytes = co_await session->comparisonOriginal(index);
    co_return bytes ? QVariant(*bytes) : QVariant::fromValue(nullptr);
}

} // namespace

PageEditController::PageEditController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
    // Starting a running timer restarts its interval, so with a single shot only the last of
    // several quick moves reaches speakMove.
    moveSpeech_.setSingleShot(true);
    moveSpeech_.setInterval(kMoveSpeechDelayMs);
    connect(&moveSpeech_, &QTimer::timeout, this, &PageEditController::speakMove);
}

PageEditController::~PageEditController()
{
    // The owner is set only in start, so a controller that was never started ends no session, and
    // the guarded pointer is null if the provider was destroyed first.
    if (editSessionOwner_)
        editSessionOwner_->endEditSession();
    editSessionOwner_.clear();
    delete cropController_;
}

void PageEditController::setServices(Services services)
{
    // The check comes before the assignments, so the pointers below are stored together or not at
    // all; hasServices relies on this and looks at the session alone.
    requireServices("PageEditController", services.document, services.navigator, services.dialogs, services.messages,
                    services.scanner);
    session_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
    scanner_ = services.scanner;
    capabilities_ = services.capabilities;
    // The screen may have attached its view before the editor knew its session.
    bindPreviewLoader();
}

void PageEditController::setPageImages(PageImageProvider *images)
{
    // Services, images and view may arrive in any order, because each of their setters binds the
    // loader again with what is known by then.
    images_ = images;
    bindPreviewLoader();
}

bool PageEditController::hasServices() const
{
    return session_ != nullptr;
}

// False until a navigator is set. Code that resumes after a wait or a timer asks this before it
// touches the screen.
bool PageEditController::stillShown() const
{
    return navigator_ && navigator_->isShown(this);
}

void PageEditController::start(int initialIndex, CropEditMode mode, std::optional<QList<int>> pageIndices)
{
    // Only the first call with services set takes effect. A call without services leaves started_
    // false, so a later one can still open the editor.
    if (started_ || !hasServices())
        return;
    started_ = true;
    session_->beginEditSession();
    // Remembered apart from session_, which setServices may replace, so that the destructor ends
    // the edit session on the provider where it was begun.
    editSessionOwner_ = session_;
    connect(session_, &DocumentProvider::changed, this, &PageEditController::notify);

    mode_ = mode;
    index_ = initialIndex;
    if (pageIndices) {
        // The order given is the order of the walk. If the initial index is not in the list,
        // position reports 0 and both previous and next are refused.
        navigable_ = *pageIndices;
    } else {
        navigable_.clear();
        for (int page = 0; page < session_->pageCount(); ++page)
            navigable_ << page;
    }
    // In editing the list stays empty, so isDone is true for every page; in crop review all pages
    // of the queue start out unreviewed.
    pending_ = mode_ == CropEditMode::Cropping ? navigable_ : QList<int>();
    // The page is loaded before the notification so that bindings woken by it already find the
    // crop review of this page.
    loadPage(index_);
    notify();
}

void PageEditController::start(int initialIndex, int mode, const QVariant &pageIndices)
{
    std::optional<QList<int>> indices;
    // Null and an empty list differ: null leaves the optional empty and the walk covers all pages,
    // while an empty list gives a walk with no pages.
    if (pageIndices.isValid() && !pageIndices.isNull()) {
        QList<int> list;
        for (const QVariant &value : pageIndices.toList())
            list << value.toInt();
        indices = list;
    }
    start(initialIndex, enumeratorFrom<CropEditMode>(mode).value_or(CropEditMode::Editing), indices);
}

QString PageEditController::applyAllFailedMessage(int failures)
{
    if (failures == 1)
        return QStringLiteral("Não foi possível aplicar o recorte em 1 página. Ela continua pendente.");
    return QStringLiteral("Não foi possível aplicar o recorte em %1 páginas. Elas continuam pendentes.").arg(failures);
}

// ---- state ----------------------------------------------------------------------------------

std::optional<DocumentPage> PageEditController::pageAt(int index) const
{
    // No session and an index out of range both give none, so a caller that receives a page also
    // knows that session_ is set.
    if (!session_ || index < 0 || index >= session_->pageCount())
        return std::nullopt;
    return session_->pages().at(index);
}

// Finds where a page stands now. Undo entries hold ids because indices shift when pages are
// removed.
std::optional<int> PageEditController::indexOfId(const QString &id) const
{
    if (!session_)
        return std::nullopt;
    const QList<DocumentPage> pages = session_->pages();
    for (int index = 0; index < pages.size(); ++index) {
        if (pages[index].id() == id)
            return index;
    }
    return std::nullopt;
}

bool PageEditController::indexIsPage() const
{
    return session_ && index_ >= 0 && index_ < session_->pageCount();
}

int PageEditController::pageCount() const
{
    return session_ ? session_->pageCount() : 0;
}

void PageEditController::notify()
{
    // Raised before the signal, so that bindings which depend on the revision see a new number
    // when they are evaluated again.
    ++revision_;
    // The mode is part of the pair, so switching between crop review and editing counts as a move
    // even when the number stays the same. On the first call spokenPage_ is empty and the timer is
    // not started.
    const std::pair<CropEditMode, int> shown{mode_, mode_ == CropEditMode::Cropping ? position() : index_};
    // The page arrived at is read with the screen; a move after it is spoken.
    if (spokenPage_ && *spokenPage_ != shown)
        moveSpeech_.start();
    spokenPage_ = shown;
    emit changed();
    updateEditView();
}

void PageEditController::speakMove()
{
    // The summary is read when the delay is over, not when the move was made, and the screen may
    // have closed in between.
    if (const QString summary = spokenSummary(); !summary.isEmpty() && stillShown())
        emit moveToSpeak(summary);
}

void PageEditController::setWindow(QQuickWindow *window)
{
    if (window == window_)
        return;
    window_ = window;
    emit windowChanged();
}

CropEditorController *PageEditController::cropControllerForView() const
{
    // The controller is withheld from the view while the index does not name a page, although
    // cropController_ itself is kept.
    return indexIsPage() ? cropController_ : nullptr;
}

bool PageEditController::detectionFailed() const
{
    const std::optional<DocumentPage> page = pageAt(index_);
    return page && session_->detectionFailed(page->id());
}

bool PageEditController::busy() const
{
    return session_ && session_->isProcessing();
}

int PageEditController::position() const
{
    // indexOf gives -1 for a page outside the walk, which is raised to 0 here.
    return std::max(0, int(navigable_.indexOf(index_)));
}

bool PageEditController::canGoPrevious() const
{
    return navigable_.indexOf(index_) > 0;
}

bool PageEditController::canGoNext() const
{
    const qsizetype at = navigable_.indexOf(index_);
    // The lower bound matters: a page outside the walk gives -1, which would otherwise pass the
    // upper test in a walk of one or more pages.
    return at >= 0 && at < navigable_.size() - 1;
}

bool PageEditController::canApplyCrop() const
{
    return cropController_ && cropSource_ && !rotating_ && cropController_->canApply();
}

std::optional<int> PageEditController::nextPending() const
{
    if (pending_.isEmpty() || navigable_.isEmpty())
        return std::nullopt;
    const int at = int(navigable_.indexOf(index_));
    const int count = int(navigable_.size());
    // With navigable {0, 2, 5}, page 5 shown and pending {2}, the steps try 0 and then 2, which is
    // returned. The last step, equal to count, comes back to the shown page. If the shown page is
    // outside the walk, at is -1 and the search begins with the first entry.
    for (int step = 1; step <= count; ++step) {
        const int candidate = navigable_[((at + step) % count + count) % count];
        if (pending_.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

QString PageEditController::currentPageId() const
{
    const std::optional<DocumentPage> page = pageAt(index_);
    return page ? page->id() : QString();
}

ImageFilter PageEditController::currentFilter() const
{
    const std::optional<DocumentPage> page = pageAt(index_);
    return page ? page->edits().filter() : ImageFilter::original;
}

int PageEditController::currentBrightness() const
{
    const std::optional<DocumentPage> page = pageAt(index_);
    return page ? page->edits().brightness() : 0;
}

int PageEditController::currentContrast() const
{
    const std::optional<DocumentPage> page = pageAt(index_);
    return page ? page->edits().contrast() : 0;
}

double PageEditController::estimatedSizeMB() const
{
    return session_ ? session_->estimatedSizeMB() : 0.0;
}

QString PageEditController::spokenSummary() const
{
    if (mode_ == CropEditMode::Cropping)
        return total() > 1 ? QStringLiteral("Página ") + EditModeViewState::pageTitle(position(), total()) : QString();
    if (!indexIsPage())
        return {};
    return QStringLiteral("Página ") + EditModeViewState::pageTitle(index_, pageCount()) + QStringLiteral(". ")
        + EditModeViewState::sizeText(estimatedSizeMB());
}

QStringList PageEditController::renderingPageIds() const
{
    return session_ ? session_->renderingPageIds() : QStringList();
}

bool PageEditController::canUndoEdit() const
{
    return !undo_.isEmpty() && !undoing_ && renderingPageIds().isEmpty();
}

bool PageEditController::applyToAll() const
{
    // A choice made through setApplyToAll wins from then on, whether true or false; until then the
    // answer follows the session and can change as filters change.
    if (applyToAllOverride_)
        return *applyToAllOverride_;
    return session_ && session_->allPagesUseSameFilter();
}

bool PageEditController::toolsEnabled() const
{
    return renderingPageIds().isEmpty();
}

bool PageEditController::canBookSplit() const
{
    return !busy();
}

bool PageEditController::offersBookSplit() const
{
    return session_ && !session_->isPiedadeSession();
}

// ---- navigation -----------------------------------------------------------------------------

void PageEditController::goToPage(int index)
{
    // The current index is accepted too: after a removal the same number names a different page,
    // which has to be loaded and announced.
    if (!session_ || index < 0 || index >= session_->pageCount())
        return;
    index_ = index;
    loadPage(index);
    notify();
}

void PageEditController::goToPrevious()
{
    // The test guarantees a place of at least 1 in the walk, so subtracting one stays inside the
    // list.
    if (canGoPrevious())
        goToPage(navigable_[navigable_.indexOf(index_) - 1]);
}

void PageEditController::goToNext()
{
    if (canGoNext())
        goToPage(navigable_[navigable_.indexOf(index_) + 1]);
}

void PageEditController::pageChanged(int index)
{
    // The edit view is given the page on each notification; ignoring the index already shown ends
    // the round trip if the view reports it back.
    if (index == index_ || mode_ != CropEditMode::Editing)
        return;
    index_ = index;
    notify();
}

void PageEditController::attachEditView(EditModeViewState *view)
{
    editView_ = view;
    bindPreviewLoader();
    updateEditView();
}

void PageEditController::bindPreviewLoader()
{
    if (!editView_)
        return;
    // The loader outlives this controller's screen: it holds the session, never the controller.
    QPointer<DocumentProvider> session = session_;
    // The lambda holds the session known at this moment, so the loader must be bound again
    // whenever session_ is assigned.
    editView_->setPreviewLoader([session](int index) { return previewsOf(session, index); });
    if (images_)
        editView_->setPageImages(images_);
}

void PageEditController::updateEditView()
{
    if (editView_ && mode_ == CropEditMode::Editing)
        editView_->setCurrentPage(index_, pageAt(index_));
}

void PageEditController::loadPage(int index)
{
    // Editing has nothing to open here, since the view receives its page through updateEditView.
    if (mode_ == CropEditMode::Cropping)
        openCrop(index);
}

// ---- edit mode ------------------------------------------------------------------------------

QCoro::Task<bool> PageEditController::editRecorded(int index, EditTransform transform)
{
    QPointer<PageEditController> self(this);
    const std::optional<DocumentPage> page = pageAt(index);
    if (!page)
        co_return false;
    // The id is taken before the wait, because by the time the undo entry is written the index may
    // belong to another page.
    const QString id = page->id();
    // Filled when the session runs the transform on the page's edits of that moment.
    auto before = std::make_shared<std::optional<PageEdits>>();
    // The holder is shared because the transform runs inside the session, possibly after this
    // controller is gone. A transform that changes nothing empties it, so setting brightness 10 on
    // a page already at 10 adds no undo step.
    EditTransform recording = [transform, before](const PageEdits &edits) {
        PageEdits next = transform(edits);
        if (next == edits)
            before->reset();
        else
            *before = edits;
        return next;
    };
    QPointer<DocumentProvider> session = session_;
    const bool applied = co_await session->updateEditsWith(index, std::move(recording));
    // The controller is checked before its undo stack is touched; the caller is told whether the
    // edit was applied even if the controller no longer exists.
    if (applied && self && *before)
        pushUndo({UndoEntry{id, **before}});
    co_return applied;
}

void PageEditController::pushUndo(QList<UndoEntry> entries)
{
    // An empty list means that no edit was replaced, and adding it would offer an undo step that
    // does nothing.
    if (entries.isEmpty() || !stillShown())
        return;
    undo_.push(std::move(entries));
    notify();
}

void PageEditController::forget(const QString &pageId)
{
    undo_.forget(pageId);
}

void PageEditController::selectFilterNow(int filter)
{
    if (const std::optional<ImageFilter> known = enumeratorFrom<ImageFilter>(filter))
        selectFilter(*known);
}

QCoro::Task<void> PageEditController::selectFilter(ImageFilter filter)
{
    QPointer<PageEditController> self(this);
    if (!session_ || !session_->renderingPageIds().isEmpty())
        co_return;
    // One list gathers the old edits of all pages reported by the session, so a filter applied to
    // five pages is taken back by a single undo.
    auto group = std::make_shared<QList<UndoEntry>>();
    DocumentProvider::OnBefore onBefore = [group](const QString &id, const PageEdits &old) {
        group->append(UndoEntry{id, old});
    };
    QPointer<DocumentProvider> session = session_;
    if (applyToAll() && session_->pageCount() >= 2)
        co_await session->applyFilterToAll(filter, index_, std::move(onBefore));
    else
        co_await session->applyFilter(index_, filter, std::move(onBefore));
    if (self)
        pushUndo(*group);
}

void PageEditController::setApplyToAll(bool value)
{
    applyToAllOverride_ = value;
    notify();
}

QCoro::Task<bool> PageEditController::commitBrightness(int value)
{
    // The value is set on the edits the session passes in, not on a copy read now, so an edit
    // completed before the transform runs is not overwritten.
    EditTransform transform = [value](const PageEdits &edits) { return edits.copyWith({.brightness = value}); };
    return editRecorded(index_, std::move(transform));
}

QCoro::Task<bool> PageEditController::commitContrast(int value)
{
    EditTransform transform = [value](const PageEdits &edits) { return edits.copyWith({.contrast = value}); };
    return editRecorded(index_, std::move(transform));
}

QCoro::Task<bool> PageEditController::resetAdjustments()
{
    EditTransform transform = [](const PageEdits &edits) { return edits.copyWith({.brightness = 0, .contrast = 0}); };
    return editRecorded(index_, std::move(transform));
}

QCoro::Task<bool> PageEditController::rotatePage()
{
    // The turn starts from the rotation held when the transform runs, so quick repeated calls
    // build on one another.
    EditTransform transform = [](const PageEdits &edits) { return edits.rotate(90); };
    return editRecorded(index_, std::move(transform));
}

QCoro::QmlTask PageEditController::brightnessTask(int value)
{
    return commitBrightness(value);
}

QCoro::QmlTask PageEditController::contrastTask(int value)
{
    return commitContrast(value);
}

QCoro::QmlTask PageEditController::resetAdjustmentsTask()
{
    return resetAdjustments();
}

QCoro::Task<void> PageEditController::undoLast()
{
    QPointer<PageEditController> self(this);
    if (undo_.isEmpty() || undoing_ || !session_)
        co_return;
    // A copy, because the stack may change during the waits below, for example when a page is
    // forgotten.
    const UndoGroup group = undo_.last();
    // Set before the first wait so that a second call returns at once, and before notify so that
    // canUndoEdit already reads false.
    undoing_ = true;
    notify();
    QPointer<DocumentProvider> session = session_;
    QList<UndoEntry> restored;
    for (const UndoEntry &entry : group.entries) {
        if (!session)
            co_return;
        // Looked up again for each entry, since pages may have been removed or shifted during the
        // previous wait.
        const std::optional<int> index = indexOfId(entry.pageId);
        // An entry whose page is gone, or whose page already has the old edits, has nothing left
        // to restore and counts as done.
        if (!index || session->pages().at(*index).edits() == entry.before) {
            restored << entry;
            continue;
        }
        const PageEdits before = entry.before;
        EditTransform restore = [before](const PageEdits &) { return before; };
        const bool done = co_await session->updateEditsWith(*index, std::move(restore));
        if (!self)
            co_return;
        // A refused entry is left out. In a group of three with one page deleted, one restored and
        // one refused, two entries are handed to dropRestored.
        if (done)
            restored << entry;
    }
    if (!self || !stillShown())
        co_return;
    undoing_ = false;
    // The group is named by its serial, not by being last, because newer groups may have been
    // pushed during the waits.
    undo_.dropRestored(group.serial, restored);
    notify();
}

void PageEditController::done()
{
    close();
}

void PageEditController::escape()
{
    if (mode_ == CropEditMode::Cropping && cropFromEdit_)
        enterEditMode();
    else
        done();
}

void PageEditController::close(const QVariant &answer)
{
    // Keeps a late or repeated call from popping whatever other screen is on top by then.
    if (!stillShown())
        return;
    closeCrop();
    navigator_->pop(answer);
}

QCoro::QmlTask PageEditController::comparisonOriginal(int index)
{
    return comparisonOf(session_, index);
}

QVariantList PageEditController::compareKeys() const
{
    QVariantList keys;
    if (!session_)
        return keys;
    for (const DocumentPage &page : session_->pages())
        keys << CompareHoldViewState::compareKeyFor(page);
    return keys;
}

// ---- structure ------------------------------------------------------------------------------

QCoro::Task<void> PageEditController::confirmDiscard()
{
    QPointer<PageEditController> self(this);
    if (!dialogs_)
        co_return;
    DialogRequest request;
    request.title = QStringLiteral("Excluir página?");
    request.message = QStringLiteral("A página será removida do documento.");
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{QStringLiteral("Excluir"), true, ButtonEmphasis::Text, true}};
    const QVariant answer = co_await dialogs_->ask(std::move(request));
    // An answer without a value is treated like Cancelar, so only an explicit true removes the
    // page.
    if (!self || !stillShown() || !answer.isValid() || !answer.toBool())
        co_return;
    discardPage();
}

void PageEditController::discardPage()
{
    const int removed = index_;
    // The page is copied before the removal because its id is needed afterwards to drop its undo
    // entries.
    if (const std::optional<DocumentPage> page = pageAt(removed)) {
        if (!session_->removePage(removed)) {
            // Older messages are cleared first, so the refusal does not wait behind them and
            // repeated attempts do not pile up. The walk and the index stay as they were.
            messages_->clear();
            TransientMessage message;
            message.text = kDeleteRefused;
            message.duration = std::chrono::milliseconds(kDeleteRefusedMs);
            messages_->post(std::move(message));
            return;
        }
        forget(page->id());
    }
    // Read before the lists are rebuilt, because the removed index can no longer be found
    // afterwards.
    const int at = int(navigable_.indexOf(removed));
    navigable_ = withoutIndex(navigable_, removed);
    pending_ = withoutIndex(pending_, removed);
    if (navigable_.isEmpty()) {
        // close returns early when the screen is no longer shown, so the crop review is closed
        // here in any case.
        closeCrop();
        close(kDiscarded);
        return;
    }
    // Review goes to the first page still pending, not to the nearest: with pending {0, 1, 3} and
    // page 1 removed, the list becomes {0, 2} and page 0 is shown.
    if (mode_ == CropEditMode::Cropping && !pending_.isEmpty())
        goToPage(pending_.first());
    else
        goToPage(navigable_[std::clamp(at, 0, int(navigable_.size()) - 1)]);
    // goToPage returns without notifying when its index is out of range, and the shortened lists
    // must be announced even then.
    notify();
}

} // namespace paginor
