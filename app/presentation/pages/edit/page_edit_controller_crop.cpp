// The crop review: the crop editor of the shown page over its picture, applying, skipping and
// rotating a crop, and the walk through the pages still to review.
#include "presentation/pages/edit/page_edit_controller.h"

#include "presentation/providers/document_provider.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"

#include <QPointer>
#include <QQuickWindow>

#include <utility>

namespace paginor {

namespace {

using EditTransform = std::function<PageEdits(const PageEdits &)>;

} // namespace

QVariant PageEditController::cropSourceValue() const
{
    if (!cropSource_ || cropSource_->isEmpty())
        return QVariant::fromValue(nullptr);
    return QVariant(*cropSource_);
}

void PageEditController::openCrop(int index)
{
    // The previous editor, its picture and its flags go first, so when no page stands at `index`
    // the crop is left closed instead of showing the old page's editor.
    closeCrop();
    const std::optional<DocumentPage> page = pageAt(index);
    if (!page)
        return;
    const PageEdits &edits = page->edits();
    cropController_ = new CropEditorController(edits.autoQuad(), edits.quad(), edits.cropMode(), this);
    connect(cropController_, &CropEditorController::changed, this, &PageEditController::changed);
    // The load is not awaited: the editor exists at once and its picture follows later. Handing
    // over the new controller lets the load tell, when it ends, whether this crop is still the
    // open one.
    loadCropSource(index, cropController_);
}

void PageEditController::closeCrop()
{
    // The member is null before the old editor is retired, so a load still waiting for that editor
    // no longer finds it here and drops its result.
    if (CropEditorController *old = std::exchange(cropController_, nullptr))
        retire(old);
    cropSource_.reset();
    cropSourceFailed_ = false;
    rotating_ = false;
}

void PageEditController::retire(CropEditorController *controller)
{
    // Cuts just the connections from the editor to this object; a view that is still bound to it
    // keeps its own until the editor is deleted.
    disconnect(controller, nullptr, this, nullptr);
    // A view may still hold it while the current frame is drawn.
    if (window_) {
        QPointer<CropEditorController> retired(controller);
        // The editor is the context object, so the connection goes with it if something else
        // deletes it before the frame is swapped. Otherwise the first swap deletes it and ends the
        // connection.
        connect(
            window_, &QQuickWindow::frameSwapped, controller,
            [retired] {
                if (retired)
                    retired->deleteLater();
            },
            Qt::SingleShotConnection);
    } else {
        controller->deleteLater();
    }
}

QCoro::Task<void> PageEditController::loadCropSource(int index, QPointer<CropEditorController> controller)
{
    QPointer<PageEditController> self(this);
    QPointer<DocumentProvider> session = session_;
    std::optional<QByteArray> bytes = co_await session->cropSourcePreview(index);
    // While the picture loaded, another page may have been opened with its own editor. Going on
    // then would put this page's picture under the other page's quad.
    if (!self || !stillShown() || !controller || controller != cropController_)
        co_return;
    // An empty answer counts as no picture, so both end as a failed load with `cropSource_` unset.
    if (bytes && bytes->isEmpty())
        bytes.reset();
    cropSourceFailed_ = !bytes.has_value();
    cropSource_ = std::move(bytes);
    // Goes up for a failed load as well, since that also changes what is to be drawn.
    ++cropSourceRevision_;
    notify();
}

void PageEditController::confirm(int index)
{
    pending_.removeOne(index);
}

void PageEditController::advance()
{
    // Callers run `confirm` before this, so the page just handled is already off the pending list.
    // With no page left, a crop opened from the edit mode returns there and a plain review closes
    // the screen.
    if (const std::optional<int> next = nextPending()) {
        goToPage(*next);
        return;
    }
    if (cropFromEdit_)
        enterEditMode();
    else
        close();
}

QCoro::Task<bool> PageEditController::applyCurrent()
{
    QPointer<PageEditController> self(this);
    if (!cropController_)
        co_return false;
    // The index and the transform are both taken before the wait, so the edit and the later
    // `confirm` concern the page shown at the tap even if `index_` moves meanwhile.
    const int index = index_;
    EditTransform transform = cropController_->applyTransform();
    bool applied = false;
    // A crop opened from the edit mode goes through `editRecorded`; one from the plain review is
    // written straight to the document.
    if (cropFromEdit_) {
        applied = co_await editRecorded(index, std::move(transform));
    } else {
        QPointer<DocumentProvider> session = session_;
        applied = co_await session->updateEditsWith(index, std::move(transform));
    }
    // On failure the page is not confirmed: it stays pending and the callers do not advance.
    if (!applied || !self || !stillShown())
        co_return false;
    confirm(index);
    co_return true;
}

QCoro::Task<void> PageEditController::applyCrop()
{
    QPointer<PageEditController> self(this);
    if (!canApplyCrop())
        co_return;
    const bool applied = co_await applyCurrent();
    if (applied && self)
        advance();
}

QCoro::Task<void> PageEditController::applyCropToAll()
{
    QPointer<PageEditController> self(this);
    if (!canApplyCrop())
        co_return;
    // A copy, because the loop below removes entries from `pending_` as it goes. The shown page is
    // left out since `applyCurrent` handles it: with 0, 2 and 5 pending and 2 shown, the loop
    // visits 0 and 5.
    QList<int> others = pending_;
    others.removeAll(index_);
    const bool applied = co_await applyCurrent();
    if (!applied || !self)
        co_return;
    QPointer<DocumentProvider> session = session_;
    int failures = 0;
    for (const int other : std::as_const(others)) {
        if (!session)
            co_return;
        const std::optional<DocumentPage> page = pageAt(other);
        if (!page)
            continue;
        // When accepting the detection would change nothing, the page counts as reviewed without a
        // write to the document.
        if (CropEditorController::acceptDetection(page->edits()) == page->edits()) {
            pending_.removeOne(other);
            continue;
        }
        EditTransform accept = &CropEditorController::acceptDetection;
        const bool done = co_await session->updateEditsWith(other, std::move(accept));
        if (!self || !stillShown())
            co_return;
        // A page that failed stays pending, so it can still be reviewed by hand; the loop goes on
        // with the others and the failures are told in one message at the end.
        if (done)
            pending_.removeOne(other);
        else
            ++failures;
    }
    if (failures > 0) {
        messages_->clear();
        TransientMessage message;
        message.text = applyAllFailedMessage(failures);
        messages_->post(std::move(message));
    }
    advance();
    notify();
}

void PageEditController::skipCrop()
{
    // While a turned picture is loading, the page must not change under `rotateCrop`, so the skip
    // is dropped and not kept for later.
    if (rotating_)
        return;
    confirm(index_);
    advance();
    notify();
}

QCoro::Task<void> PageEditController::rotateCrop()
{
    QPointer<PageEditController> self(this);
    if (!cropController_ || !cropSource_ || rotating_)
        co_return;
    QPointer<CropEditorController> controller = cropController_;
    rotating_ = true;
    notify();
    QPointer<DocumentProvider> session = session_;
    // The turn is counted from the editor's present rotation, and a full turn wraps: at 270
    // degrees, (270 + 90) % 360 asks for the picture at 0.
    const int added = (controller->rotation() + 90) % 360;
    std::optional<QByteArray> bytes = co_await session->cropSourcePreview(index_, added);
    // `closeCrop` resets `rotating_` when it drops an editor, so the exit for a changed editor has
    // no flag to put back.
    if (!self || !stillShown() || !controller || controller != cropController_)
        co_return;
    rotating_ = false;
    // The editor turns only once the turned picture is here, so quad and picture change together.
    // Without a picture both stay as they were, and the user can try again.
    if (bytes && !bytes->isEmpty()) {
        controller->rotate90();
        cropSource_ = std::move(bytes);
        ++cropSourceRevision_;
    }
    notify();
}

void PageEditController::enterEditMode()
{
    mode_ = CropEditMode::Editing;
    cropFromEdit_ = false;
    closeCrop();
    loadPage(index_);
    notify();
}

void PageEditController::returnToCrop()
{
    if (!indexIsPage())
        return;
    mode_ = CropEditMode::Cropping;
    // With this set, `applyCurrent` records the edit and `advance` comes back to the edit mode
    // once nothing is pending, instead of closing the screen.
    cropFromEdit_ = true;
    editView_.clear();
    openCrop(index_);
    notify();
}

} // namespace paginor
