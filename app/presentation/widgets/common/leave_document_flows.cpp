/*
 * Runs the questions and clean-up between a document or batch and the home screen. The invokable
 * methods wrap coroutines for QML; these pick the batch's question when a session is active and
 * the document's otherwise, then navigate if the answer allows it. Dialogs and draft writes
 * suspend them, and the screen, the document or the session may be gone on return. So each flow
 * holds a QPointer to itself and tests it before using members again.
 */
#include "presentation/widgets/common/leave_document_flows.h"

#include "domain/entities/ui_error.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/leavable_batch.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <memory>

namespace paginor {

namespace {

// "Cancelar" answers false, "Descartar" (in the error colour) true.
QList<DialogButton> cancelOrDiscard()
{
    return {DialogButton{QStringLiteral("Cancelar"), false},
            DialogButton{QStringLiteral("Descartar"), true, ButtonEmphasis::Text, true}};
}

} // namespace

LeaveDocumentFlows::LeaveDocumentFlows(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

LeaveDocumentFlows::LeaveDocumentFlows(Services services, QObject *parent)
    : LeaveDocumentFlows(parent)
{
    setServices(std::move(services));
}

void LeaveDocumentFlows::setServices(Services services)
{
    // The document and home providers are held weakly and turn null when destroyed; the other
    // three pointers are plain and rely on their owners.
    document_ = services.document;
    home_ = services.home;
    navigator_ = services.navigator;
    dialogs_ = services.dialogs;
    messages_ = services.messages;
    batch_ = std::move(services.batch);
}

bool LeaveDocumentFlows::hasServices() const
{
    // The document stands for the whole set: once it is destroyed, the flows behave as if they had
    // no services.
    return document_ != nullptr;
}

bool LeaveDocumentFlows::stillShown() const
{
    // Reads a member, so a coroutine tests its QPointer to the flows before calling this.
    return navigator_ && navigator_->isShown(this);
}

LeavableBatch *LeaveDocumentFlows::activePiedadeSession() const
{
    // Looked up at every call, so a caller can compare the result after a wait with the batch it
    // started from.
    LeavableBatch *batch = batch_ ? batch_() : nullptr;
    return batch && batch->isSessionActive() ? batch : nullptr;
}

QCoro::QmlTask LeaveDocumentFlows::goToHome(bool confirmLeave, bool fromEditForm)
{
    return goToHomeTask(confirmLeave, fromEditForm);
}

QCoro::QmlTask LeaveDocumentFlows::leaveDocumentToHome()
{
    return leaveToHome();
}

QCoro::QmlTask LeaveDocumentFlows::discardDocumentToHome()
{
    return discardToHome();
}

bool LeaveDocumentFlows::closingAsks() const
{
    const LeavableBatch *batch = hasServices() ? activePiedadeSession() : nullptr;
    // An active session without items needs no question, and neither does one that is saving;
    // confirmCloseWindow() still refuses to close during the save.
    return batch && batch->hasItems() && !batch->isSaving();
}

QCoro::QmlTask LeaveDocumentFlows::confirmCloseWindow()
{
    // The flows come in as a parameter because a coroutine copies its parameters into its frame. A
    // capture would live in the lambda, which is gone when this method returns.
    const auto run = [](QPointer<LeaveDocumentFlows> self) -> QCoro::Task<QVariant> {
        LeavableBatch *batch = self ? self->activePiedadeSession() : nullptr;
        if (!batch)
            co_return true;
        co_return co_await self->confirmLeavePiedadeSession(*batch);
    };
    return run(this);
}

QCoro::QmlTask LeaveDocumentFlows::askDraftConflict(const QString &discardLabel)
{
    const auto run = [](QPointer<LeaveDocumentFlows> self, QString label) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        const std::optional<DraftConflictChoice> choice = co_await self->showDraftConflictDialog(label);
        // Null means that no choice was made, so QML can tell it from both "keep" and "discard".
        if (!choice)
            co_return QVariant();
        co_return answerFor(draftConflictChoiceNames, *choice);
    };
    return run(this, discardLabel);
}

QCoro::Task<void> LeaveDocumentFlows::goToHomeTask(bool confirmLeave, bool fromEditForm)
{
    if (!hasServices())
        co_return;
    QPointer<LeaveDocumentFlows> self(this);
    QPointer<DocumentProvider> document = document_;
    // Without `confirmLeave` the flow goes straight to refreshing and navigating.
    if (confirmLeave) {
        if (document->isProcessing())
            co_return;
        // An active batch takes the question over; the document is then neither asked about nor
        // closed here.
        if (LeavableBatch *batch = activePiedadeSession()) {
            if (!co_await confirmLeavePiedadeSession(*batch))
                co_return;
        } else if (fromEditForm && document->isEditingExisting() && document->isPristine()) {
            // A saved PDF opened for editing and left unchanged has nothing to lose, so it closes
            // without a question.
            document->clearDocument();
        } else {
            const bool leave = co_await confirmLeaveCurrentDocument();
            if (!self || !leave || !stillShown())
                co_return;
        }
    }
    // The batch branch comes here without testing the screen; that test follows the last wait
    // below.
    if (!self || !document)
        co_return;
    if (home_)
        home_->refresh();
    // The draft summary is loaded before the home screen replaces the stack. The user may move
    // elsewhere meanwhile, so the screen is tested again afterwards.
    co_await document->loadDraftSummary();
    if (self && stillShown())
        navigator_->replaceAll(Screen(Route::home));
}

QCoro::Task<void> LeaveDocumentFlows::leaveToHome()
{
    if (!hasServices() || document_->isProcessing())
        co_return;
    QPointer<LeaveDocumentFlows> self(this);
    bool leave = false;
    // Unlike goToHomeTask(), this path always goes through a confirmation and leaves the home data
    // as it is.
    if (LeavableBatch *batch = activePiedadeSession())
        leave = co_await confirmLeavePiedadeSession(*batch);
    else
        leave = co_await confirmLeaveCurrentDocument();
    if (self && leave && stillShown())
        navigator_->replaceAll(Screen(Route::home));
}

QCoro::Task<void> LeaveDocumentFlows::discardToHome()
{
    if (!hasServices() || document_->isProcessing())
        co_return;
    QPointer<LeaveDocumentFlows> self(this);
    const bool discard = co_await confirmDiscardDocument(document_->isEditingExisting());
    // The document is cleared only after these tests, so an answer that comes after the user left
    // the screen discards nothing.
    if (!self || !discard || !stillShown() || !document_)
        co_return;
    document_->clearDocument();
    navigator_->replaceAll(Screen(Route::home));
}

QCoro::Task<bool> LeaveDocumentFlows::confirmLeaveCurrentDocument()
{
    if (!hasServices())
        co_return false;
    QPointer<DocumentProvider> document = document_;
    // Without pages there is nothing to ask about, so the document closes at once and leaving is
    // allowed.
    if (!document->hasPages()) {
        document->closeKeepingDraft();
        co_return true;
    }
    // Holds the document weakly, as it may be destroyed while the dialog is open.
    std::function<void()> discard = [document] {
        if (document)
            document->clearDocument();
    };
    std::function<QCoro::Task<bool>()> keep = [this] { return keepDraftAndClose(); };
    co_return co_await confirmLeaveDocument(std::move(discard), std::move(keep));
}

QCoro::Task<bool> LeaveDocumentFlows::keepDraftAndClose()
{
    QPointer<LeaveDocumentFlows> self(this);
    QPointer<DocumentProvider> document = document_;
    std::exception_ptr failure;
    try {
        co_await document->saveDraftNow();
    } catch (...) {
        // The error is set aside until the document is known to exist still; if it is gone, the
        // answer is false and no message appears.
        failure = std::current_exception();
    }
    if (!document)
        co_return false;
    if (failure) {
        // Closing now would drop pages the stored draft does not hold.
        if (self && messages_) {
            const UiError error = UiError::from(failure, QStringLiteral("salvar o documento em andamento"));
            messages_->showUiError(error.message, error.retryable, {});
        }
        co_return false;
    }
    document->closeKeepingDraft();
    co_return true;
}

QCoro::Task<bool> LeaveDocumentFlows::confirmLeaveDocument(std::function<void()> discard,
                                                           std::function<QCoro::Task<bool>()> keep)
{
    // Discarding always lets the user leave, while keeping passes on its own result: a failed
    // draft write answers false and the user stays.
    const DiscardChoice choice = co_await showDiscardDocumentDialog();
    switch (choice) {
    case DiscardChoice::cancel:
        co_return false;
    case DiscardChoice::discard:
        discard();
        co_return true;
    case DiscardChoice::keepDraft:
        co_return co_await keep();
    }
    co_return false;
}

QCoro::Task<DiscardChoice> LeaveDocumentFlows::showDiscardDocumentDialog()
{
    if (!hasServices())
        co_return DiscardChoice::cancel;
    DialogRequest request;
    request.title = QStringLiteral("Sair do documento?");
    request.message = QStringLiteral("Você pode salvar o documento para continuar depois ou descartar as páginas.");
    request.buttons = {
        DialogButton{QStringLiteral("Descartar"), answerFor(discardChoiceNames, DiscardChoice::discard),
                     ButtonEmphasis::Text, true},
        DialogButton{QStringLiteral("Continuar editando"), answerFor(discardChoiceNames, DiscardChoice::cancel)},
        DialogButton{QStringLiteral("Salvar e sair"), answerFor(discardChoiceNames, DiscardChoice::keepDraft),
                     ButtonEmphasis::Filled}};
    const QVariant answer = co_await dialogs_->ask(std::move(request));
    // An answer that names none of the choices counts as cancel, so the document stays open and
    // untouched.
    co_return chosenIn(discardChoiceNames, answer).value_or(DiscardChoice::cancel);
}

QCoro::Task<bool> LeaveDocumentFlows::confirmLeavePiedadeSession(LeavableBatch &batch)
{
    // A batch that is saving can't be left: the answer is no, without a dialog.
    if (!hasServices() || batch.isSaving())
        co_return false;
    QPointer<LeaveDocumentFlows> self(this);
    if (batch.hasItems()) {
        DialogRequest request;
        request.title = batch.collectsFichaC1() ? QStringLiteral("Descartar as fichas capturadas?")
                                                : QStringLiteral("Descartar os documentos não salvos?");
        request.message = QStringLiteral("As imagens capturadas e os dados digitados serão apagados deste aparelho.");
        request.buttons = cancelOrDiscard();
        const QVariant answer = co_await dialogs_->ask(std::move(request));
        // The session may have ended or been replaced while the dialog was open. Comparing
        // addresses shows whether `batch` is still the active one before it is used again. The
        // test of `self` comes first because the lookup is a member call.
        if (!self || !answeredYes(answer) || activePiedadeSession() != &batch)
            co_return false;
    }
    // Reached without a question when the session holds no items.
    batch.discardSession();
    co_return true;
}

QCoro::Task<bool> LeaveDocumentFlows::confirmDiscardDocument(bool savedPdf)
{
    if (!hasServices())
        co_return false;
    DialogRequest request;
    request.title = QStringLiteral("Descartar documento?");
    // The flag changes only the wording. This method just asks; discardToHome() does the clearing.
    request.message = savedPdf
        ? QStringLiteral("As alterações serão descartadas. O PDF salvo não será alterado.")
        : QStringLiteral("Todas as páginas serão excluídas e as alterações não salvas, perdidas.");
    request.buttons = cancelOrDiscard();
    const QVariant answer = co_await dialogs_->ask(std::move(request));
    co_return answeredYes(answer);
}

QCoro::Task<std::optional<DraftConflictChoice>> LeaveDocumentFlows::showDraftConflictDialog(QString discardLabel)
{
    if (!hasServices())
        co_return std::nullopt;
    DialogRequest request;
    request.title = QStringLiteral("Você tem um documento em andamento");
    request.message = QStringLiteral("Continue o documento de onde parou ou descarte-o para começar outro.");
    request.buttons = {DialogButton{discardLabel, answerFor(draftConflictChoiceNames, DraftConflictChoice::discard),
                                    ButtonEmphasis::Text, true},
                       DialogButton{QStringLiteral("Continuar documento"),
                                    answerFor(draftConflictChoiceNames, DraftConflictChoice::keep),
                                    ButtonEmphasis::Filled}};
    const QVariant answer = co_await dialogs_->ask(std::move(request));
    // An unknown answer stays empty here, with no default choice. Nothing is kept or discarded by
    // this method; the caller acts on the answer.
    co_return chosenIn(draftConflictChoiceNames, answer);
}

} // namespace paginor
