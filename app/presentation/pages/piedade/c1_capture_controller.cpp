/*
 * Drives a capture screen on which two-sided pages are scanned or picked as front and back and
 * handed to a shared batch. State readers compute their answers from the batch and the document at
 * call time, and a single changed signal tells the view to read them again. User actions run as
 * coroutines: check that services are present, wait for a scanner, chooser or dialog, then check
 * again before touching the batch. That second check matters because the screen may have been
 * closed or the batch ended during the wait. Services have to be set before an action does
 * anything; until then actions return at once and readers give defaults.
 */
#include "presentation/pages/piedade/c1_capture_controller.h"

#include "core/utils/required_services.h"
#include "domain/entities/state_error.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/piedade_provider.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/scanner/capture_actions.h"

#include <QVariantMap>

namespace paginor {

C1CaptureController::C1CaptureController(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
    connect(&pairs_, &C1PairListModel::countChanged, this, &C1CaptureController::changed);
}

C1CaptureController::~C1CaptureController()
{
    // Member destructors run before QObject drops its connections, so the batch is cut off here,
    // while the controller is still whole.
    disconnect(batchSubscription_);
}

void C1CaptureController::setServices(Services services)
{
    requireServices("C1CaptureController", services.batch, services.document, services.navigator, services.dialogs);
    // Without this, a second call would leave the earlier batch still firing changed on this
    // controller.
    disconnect(batchSubscription_);
    batch_ = services.batch;
    document_ = services.document;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    capture_ = std::move(services.capture);
    leaveToHome_ = std::move(services.leaveToHome);
    // The batch follows its document session: one signal for either holder.
    batchSubscription_ =
        connect(services.batch, &PiedadeProvider::availabilityChanged, this, &C1CaptureController::changed);
    pairs_.follow(services.batch, services.images);
    // Comes last so that whoever reads state in response sees the new services and the pair list
    // already following the new batch.
    emit changed();
}

bool C1CaptureController::hasServices() const
{
    return batch_ && document_;
}

// The test to repeat after a wait. It reads members, so callers resuming from a co_await test
// their QPointer first and call this second.
bool C1CaptureController::stillShown() const
{
    return navigator_ && batch_ && document_ && navigator_->isShown(this);
}

void C1CaptureController::setCapabilities(const C1Capabilities &host)
{
    host_ = host;
    emit changed();
}

C1Capabilities C1CaptureController::host() const
{
    // A value given through setCapabilities wins; otherwise the current platform is asked afresh
    // on each call.
    return host_.value_or(C1Capabilities::current());
}

void C1CaptureController::setAddingMore(bool addingMore)
{
    if (addingMore_ == addingMore)
        return;
    addingMore_ = addingMore;
    emit changed();
}

// ---- what the screen shows -------------------------------------------------------------

C1StepCard C1CaptureController::stepCard() const
{
    // With no batch yet, the card asks for the front of number 1, the same as for an empty start.
    const PiedadeProvider::C1Step step = batch_ ? batch_->nextC1Step() : PiedadeProvider::C1Step{1, C1Side::front};
    return C1StepCard::of(host(), step.ficha, step.side, batch_ && batch_->incompletePair());
}

QVariantList C1CaptureController::helpTips() const
{
    QVariantList tips;
    for (const HelpTip &tip : C1CaptureTexts::helpTips(host()))
        tips << tip.toMap();
    return tips;
}

bool C1CaptureController::busy() const
{
    return (document_ && document_->isProcessing()) || isImporting();
}

// Needs one full pair and no work under way. With one full pair plus a lone front this is still
// true; finishTask then asks about the missing back.
bool C1CaptureController::canFinish() const
{
    return batch_ && batch_->completePairs() >= 1 && !busy();
}

QString C1CaptureController::overlayMessage() const
{
    if (batch_ && batch_->status())
        return *batch_->status();
    return C1CaptureTexts::kBusyFallback;
}

bool C1CaptureController::isImporting() const
{
    return batch_ && batch_->isImporting();
}

bool C1CaptureController::canCancelImport() const
{
    return batch_ && batch_->canCancelImport();
}

QVariant C1CaptureController::documentError() const
{
    // An error is held back while an import runs and shows up once it ends, if the document still
    // has it. An empty QVariant means there is nothing to show.
    if (!document_ || isImporting())
        return {};
    const std::optional<UiError> error = document_->uiError();
    if (!error)
        return {};
    return QVariantMap{{QStringLiteral("message"), error->message}, {QStringLiteral("retryable"), error->retryable}};
}

void C1CaptureController::clearDocumentError()
{
    if (document_)
        document_->clearUiError();
}

void C1CaptureController::cancelImport()
{
    if (batch_)
        batch_->cancelImport();
}

// Pure decision, free of member state. When adding to an active batch, busy is tested first: busy
// with an open pair gives ignore, idle with an open pair gives finish, idle without one gives
// close. Outside that mode busy and openPair play no part: an active batch gives leaveToHome, an
// inactive one close.
C1CaptureController::BackDecision C1CaptureController::decideBack(bool addingMore, bool batchActive, bool busy,
                                                                  bool openPair)
{
    if (addingMore && batchActive) {
        if (busy)
            return BackDecision::ignore;
        return openPair ? BackDecision::finish : BackDecision::close;
    }
    return batchActive ? BackDecision::leaveToHome : BackDecision::close;
}

// ---- actions ---------------------------------------------------------------------------

QCoro::QmlTask C1CaptureController::scan()
{
    return scanTask();
}

QCoro::QmlTask C1CaptureController::pickFromGallery()
{
    return pickFromGalleryTask();
}

QCoro::QmlTask C1CaptureController::scanBatch()
{
    return scanBatchTask();
}

QCoro::QmlTask C1CaptureController::importBatch()
{
    return importBatchTask();
}

QCoro::QmlTask C1CaptureController::deletePair(const QString &pairId)
{
    return deletePairTask(pairId);
}

QCoro::QmlTask C1CaptureController::finish()
{
    return finishTask();
}

void C1CaptureController::goBack()
{
    // The returned task is dropped on purpose: QCoro coroutines start at once and keep running
    // without their Task object, so the caller has nothing to wait for.
    goBackTask();
}

// Shared tail of the single-image actions. Empty images mean nothing was captured, and the batch
// is left untouched. The caller must have confirmed that the controller is alive, since this runs
// on its members.
QCoro::Task<void> C1CaptureController::importOne(std::optional<CapturedImages> images)
{
    if (!images || !stillShown() || !batch_->isActive())
        co_return;
    co_await batch_->importCaptured(images->paths, images->source);
}

QCoro::Task<void> C1CaptureController::scanTask()
{
    if (!hasServices() || busy())
        co_return;
    QPointer<C1CaptureController> self(this);
    // A copy in the coroutine frame outlives the wait, even if the controller is destroyed or
    // setServices replaces capture_ meanwhile.
    const CaptureContext context = capture_;
    const std::optional<int> oneSide = 1;
    // The limit of 1 keeps a scan to one side, so it fills just the step the card is asking for.
    std::optional<CapturedImages> images = co_await CaptureActions::scanOrCamera(context, oneSide);
    if (!self)
        co_return;
    co_await importOne(std::move(images));
}

QCoro::Task<void> C1CaptureController::pickFromGalleryTask()
{
    if (!hasServices() || busy())
        co_return;
    QPointer<C1CaptureController> self(this);
    const CaptureContext context = capture_;
    std::optional<CapturedImages> images = co_await CaptureActions::pickOneFromGallery(context);
    if (!self)
        co_return;
    co_await importOne(std::move(images));
}

QCoro::Task<void> C1CaptureController::scanBatchTask()
{
    if (!hasServices() || busy())
        co_return;
    QPointer<C1CaptureController> self(this);
    const CaptureContext context = capture_;
    const std::optional<int> noLimit;
    const std::optional<CapturedImages> images = co_await CaptureActions::scanOrCamera(context, noLimit);
    // The order of tests counts: self guards the member calls, and images guards the dereference
    // below.
    if (!self || !images || !stillShown() || !batch_->isActive())
        co_return;
    // Scanner order: front, back, front, back...
    co_await importPairs(*images, false);
}

QCoro::Task<void> C1CaptureController::importBatchTask()
{
    if (!hasServices() || busy())
        co_return;
    QPointer<C1CaptureController> self(this);
    const CaptureContext context = capture_;
    // Read once before the wait, so the source of the images and the sorting rule below cannot
    // disagree.
    const bool desktop = host().isDesktop;
    const std::optional<int> noLimit;
    std::optional<CapturedImages> images;
    if (desktop)
        images = co_await CaptureActions::importImages(context, noLimit);
    else
        images = co_await CaptureActions::pickFromGallery(context);
    if (!self || !images || !stillShown() || !batch_->isActive())
        co_return;
    // Chosen files come in the chooser's order: put them in the order of their names. Gallery
    // picks keep the order of selection.
    co_await importPairs(*images, desktop);
}

// Takes the images by value so the coroutine frame owns them during the import. Exceptions other
// than StateError pass on to the awaiting task.
QCoro::Task<void> C1CaptureController::importPairs(CapturedImages images, bool sortByName)
{
    try {
        co_await batch_->importC1Batch(images.paths, images.source, sortByName);
    } catch (const StateError &) {
        // A front came in meanwhile: the batch refused the files and dropped them; the step card
        // now asks for that back.
    }
}

// The id is taken by value because the caller's reference may be gone by the time the dialog is
// answered.
QCoro::Task<void> C1CaptureController::deletePairTask(QString pairId)
{
    if (!hasServices())
        co_return;
    // Holds a copy, not a pointer into the list, since pairs may change while the question is
    // open. An unknown id ends the action without a dialog.
    std::optional<PiedadeProvider::C1Pair> record;
    for (const PiedadeProvider::C1Pair &pair : batch_->c1Pairs()) {
        if (pair.pairId == pairId)
            record = pair;
    }
    if (!record)
        co_return;
    QPointer<C1CaptureController> self(this);
    DialogRequest question = C1CaptureTexts::deletePairDialog(record->ficha);
    const QVariant answer = co_await dialogs_->ask(std::move(question));
    if (!self || !answeredYes(answer) || !stillShown())
        co_return;
    // A pair may have just one side, so the front is preferred and the back stands in for it.
    const std::optional<PiedadeItem> &side = record->front ? record->front : record->back;
    if (side)
        batch_->removeItem(side->id()); // refused, silently, while the document session works
}

QCoro::Task<void> C1CaptureController::finishTask()
{
    if (!hasServices() || busy())
        co_return;
    QPointer<C1CaptureController> self(this);
    // Holds a number just when a pair lacks a side. If number 3 has a front but no back, open is 3
    // and the question names it.
    const std::optional<int> open = batch_->incompletePair() ? batch_->incompletePairFicha() : std::nullopt;
    if (open) {
        DialogRequest question = C1CaptureTexts::missingBackDialog(host(), *open);
        const QVariant answer = co_await dialogs_->ask(std::move(question));
        if (!self || !answeredYes(answer) || !stillShown())
            co_return;
        // Saying yes starts a scan for the missing side and stays on this screen; the user has to
        // finish again afterwards. scanTask makes its own busy check, as work may have begun
        // during the question.
        co_await scanTask();
        co_return;
    }
    if (!batch_->isActive())
        co_return;
    // When adding to a batch, the screen below is returned to; otherwise the review replaces this
    // one, so going back from it does not land here.
    if (addingMore_) {
        navigator_->pop();
        co_return;
    }
    // The review screen takes this one's place; what it answers is no longer ours.
    navigator_->replace(Screen(Route::piedadeReview));
}

QCoro::Task<void> C1CaptureController::goBackTask()
{
    if (!hasServices())
        co_return;
    switch (decideBack(addingMore_, batch_->isActive(), busy(), batch_->incompletePair())) {
    case BackDecision::close:
        navigator_->pop();
        break;
    case BackDecision::finish:
        co_await finishTask();
        break;
    case BackDecision::leaveToHome:
        if (leaveToHome_) {
            // The local copy keeps the callable and its captures alive until its coroutine ends,
            // even if leaving destroys this controller.
            const LeaveRoutine leave = leaveToHome_;
            co_await leave();
        }
        break;
    case BackDecision::ignore:
        break;
    }
}

} // namespace paginor
