/*
 * Checks the routines that leave a document or a batch: when they ask, what each answer does to
 * the session and its draft, and whether the app then goes home. The fixture joins a real session
 * from SessionTest to a fake navigator, a dialog presenter with scripted answers, a message queue
 * and an optional batch. A flow looks at the session state, may ask through the presenter, acts on
 * the answer and then replaces the navigation stack. Tests that change state during a question set
 * dialogs.holding, start the task, make the change and only then release the answer.
 */
#include "presentation/widgets/common/leave_document_flows.h"

#include "domain/entities/ui_error.h"
#include "domain/repositories/file_system_exception.h"

#include "presentation/providers/fake_storage.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/leavable_batch.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"

#include <QTest>

#include <cerrno>

namespace paginor::test {
namespace {

// A batch whose state is set directly through its public fields. Discarding it counts the call and
// ends the session, so a test can tell one discard from none or from two.
class FakeBatch : public LeavableBatch
{
public:
    bool isSessionActive() const override { return active; }
    bool isSaving() const override { return saving; }
    bool hasItems() const override { return items; }
    bool collectsFichaC1() const override { return fichaC1; }
    QCoro::Task<void> discardSession() override
    {
        ++discards;
        active = false;
        co_return;
    }

    bool active = true;
    bool saving = false;
    bool items = true;
    bool fichaC1 = false;
    int discards = 0;
};

// The leave routines over a real document session, a fake stack and recorded dialogs.
class LeaveDocument : public SessionTest
{
protected:
    LeaveDocument()
    {
        // batch is a callable that the flows can ask again later, so a test may set withBatch
        // after this constructor has run. A null result means there is no batch to leave.
        flows.setServices({
            .document = session_.get(),
            .home = &home,
            .navigator = &navigator,
            .dialogs = &dialogs,
            .messages = &messages,
            .batch = [this]() -> LeavableBatch * { return withBatch ? &batch : nullptr; },
        });
    }

    // Looks at the last navigation only, and it must replace the whole stack. Tests clear
    // navigator.opened between steps, since an earlier trip home would otherwise satisfy the
    // check.
    bool wentHome() const
    {
        return !navigator.opened.isEmpty() && navigator.opened.last().kind == FakeNavigator::Kind::replaceAll
            && navigator.opened.last().screen.route == Route::home;
    }

    // storage stands above home because home is initialised from it, and members are built in
    // declaration order. flows comes last, so it is destroyed before the objects it was given
    // pointers to.
    FakeStorage storage;
    HomeProvider home{storage};
    FakeNavigator navigator;
    RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    FakeBatch batch;
    bool withBatch = false;
    LeaveDocumentFlows flows;
};

TEST_F(LeaveDocument, HomeButtonAsksOnlyWhenADocumentMayBeLost)
{
    // Not confirming (settings screen): no question, the list and draft summary reload.
    run(flows.goToHomeTask(false, false));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(wentHome());
    // Polled with the event loop running, because the reload may still be under way when the flow
    // returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return storage.countOf("getLocalities") >= 1; }));

    // A document without pages is closed keeping its draft, without a question.
    navigator.opened.clear();
    run(flows.goToHomeTask(true, false));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(wentHome());

    // The edit form of an unchanged saved PDF clears it silently.
    addPages(2);
    // The pages just added would count as changes, so the session is put by hand into the state of
    // a saved PDF that was opened and left alone.
    DocumentProviderTestAccess::setEditingExisting(*session_);
    DocumentProviderTestAccess::setPristine(*session_);
    navigator.opened.clear();
    run(flows.goToHomeTask(true, true));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_FALSE(session_->hasPages());
    EXPECT_TRUE(wentHome());

    // After one change the leave dialog comes; cancelling keeps everything.
    addPages(1);
    // setPristine is left out this time. That is the difference from the silent case above, and it
    // is what brings up the dialog.
    DocumentProviderTestAccess::setEditingExisting(*session_);
    navigator.opened.clear();
    dialogs.answers = {QVariant("cancel")};
    run(flows.goToHomeTask(true, true));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.last().title, "Sair do documento?");
    EXPECT_TRUE(session_->hasPages());
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(LeaveDocument, NothingHappensWhileTheDocumentWorks)
{
    addPages(1);
    // Holding the render keeps the second addPages unfinished, so the session stays in its
    // processing state while the three flows are tried. The first page was added before the hook
    // was set and is not held.
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    auto pending = session_->addPages({QStringLiteral("late.jpg")}, PageSource::gallery);
    ASSERT_TRUE(waitUntil([this] { return session_->isProcessing(); }));
    run(flows.goToHomeTask(true, false));
    run(flows.leaveToHome());
    run(flows.discardToHome());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(navigator.opened.isEmpty());
    // The hook is cleared before the release so that later renders are not held too. The pending
    // task is then run to its end, so it does not outlive the test while still using the session.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(pending));
}

TEST_F(LeaveDocument, LeaveDialogSavesOrDiscardsTheDraft)
{
    addPages(2);
    dialogs.answers = {QVariant("keepDraft")};
    run(flows.leaveToHome());
    // A reference into the list of asked dialogs, so it is read before the next question adds to
    // that list.
    const DialogRequest &asked = dialogs.asked.last();
    EXPECT_EQ(asked.message, "Você pode salvar o documento para continuar depois ou descartar as páginas.");
    EXPECT_EQ(dialogs.lastFooter(), (QStringList{"Descartar", "Continuar editando", "Salvar e sair"}));
    EXPECT_TRUE(asked.buttons[0].destructive);
    EXPECT_EQ(asked.buttons[2].emphasis, ButtonEmphasis::Filled);
    // Written at once, before the document closed.
    EXPECT_TRUE(draftStored());
    EXPECT_FALSE(session_->hasPages());
    EXPECT_TRUE(wentHome());

    addPages(1);
    // The draft has to exist before the discard; otherwise the later wait for its absence would
    // succeed with nothing having been removed.
    ASSERT_TRUE(waitUntil([this] { return draftStored(); }));
    navigator.opened.clear();
    dialogs.answers = {QVariant("discard")};
    run(flows.leaveToHome());
    EXPECT_FALSE(session_->hasPages());
    EXPECT_TRUE(waitUntil([this] { return !draftStored(); }));
    EXPECT_TRUE(wentHome());

    // Closing the dialog any other way is "Continuar editando".
    addPages(1);
    navigator.opened.clear();
    dialogs.answers = {};
    run(flows.leaveToHome());
    EXPECT_TRUE(session_->hasPages());
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(LeaveDocument, SaveAndLeaveOnAFullDiskKeepsTheDocumentOpen)
{
    addPages(2);
    diskFull_ = true;
    dialogs.answers = {QVariant("keepDraft")};
    EXPECT_FALSE(run(flows.confirmLeaveCurrentDocument()));
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_TRUE(messages.hasCurrent());
    // The expected text is built through UiError from an ENOSPC failure, so the test checks that
    // the disk error reaches the user under this action's name without repeating the wording.
    EXPECT_EQ(messages.currentText(),
              UiError::from(FileSystemException("x", "/x", ENOSPC), QStringLiteral("salvar o documento em andamento"))
                  .message);

    // The same failure through leaveToHome: a draft that could not be written must stop the
    // navigation as well, or the two pages would be lost. The answer is set again because the
    // first dialog used it up.
    dialogs.answers = {QVariant("keepDraft")};
    run(flows.leaveToHome());
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(LeaveDocument, ABatchIsDiscardedOnlyWhenTheUserAgrees)
{
    withBatch = true;
    struct Case
    {
        const char *name;
        bool saving, items, fichaC1;
        QVariant answer;
        bool endsMeanwhile;
        bool leaves;
        const char *title; // null: nothing asked
    };
    // A saving batch refuses to be left and an empty one is left at once, both without a question.
    // Otherwise fichaC1 picks the title and only an answer of true leaves; a dismissed dialog
    // counts as a refusal. In the last case the user agrees, but the batch ended during the
    // question, so the result is false and nothing is discarded.
    const Case cases[] = {
        {"saving", true, true, false, QVariant(true), false, false, nullptr},
        {"empty batch", false, false, false, {}, false, true, nullptr},
        {"ficha C1, agreed", false, true, true, QVariant(true), false, true, "Descartar as fichas capturadas?"},
        {"documents, dismissed", false, true, false, {}, false, false, "Descartar os documentos não salvos?"},
        {"cancelled", false, true, false, QVariant(false), false, false, "Descartar os documentos não salvos?"},
        {"ended while asking", false, true, false, QVariant(true), true, false, "Descartar os documentos não salvos?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh value resets the flags and the discard count but keeps the object's
        // address, which the batch service hands out.
        batch = FakeBatch{};
        batch.saving = c.saving;
        batch.items = c.items;
        batch.fichaC1 = c.fichaC1;
        dialogs.asked.clear();
        // Holding the dialog keeps the task suspended at its question, so the batch can be ended
        // between the question and the answer.
        dialogs.holding = true;
        auto task = flows.confirmLeavePiedadeSession(batch);
        if (c.endsMeanwhile)
            batch.active = false;
        dialogs.answerNext(c.answer);
        dialogs.holding = false;
        EXPECT_EQ(run(std::move(task)), c.leaves);
        EXPECT_EQ(batch.discards, c.leaves ? 1 : 0);
        if (!c.title) {
            EXPECT_TRUE(dialogs.asked.isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.asked[0].message,
                  "As imagens capturadas e os dados digitados serão apagados deste aparelho.");
        EXPECT_EQ(dialogs.lastFooter(), (QStringList{"Cancelar", "Descartar"}));
    }

    // An active batch takes the question's place for the document.
    batch = FakeBatch{};
    // The document has a page, which would normally bring up the leave dialog, yet the question
    // asked is the batch's. Agreeing to it is enough to go home.
    addPages(1);
    dialogs.answers = {QVariant(true)};
    run(flows.leaveToHome());
    EXPECT_EQ(batch.discards, 1);
    EXPECT_EQ(dialogs.asked.last().title, "Descartar os documentos não salvos?");
    EXPECT_TRUE(wentHome());
}

TEST_F(LeaveDocument, DiscardingAsksWithTheSavedPdfInMind)
{
    addPages(1);
    dialogs.answers = {QVariant(false)};
    run(flows.discardToHome());
    EXPECT_EQ(dialogs.asked.last().title, "Descartar documento?");
    EXPECT_EQ(dialogs.asked.last().message, "Todas as páginas serão excluídas e as alterações não salvas, perdidas.");
    EXPECT_TRUE(session_->hasPages());

    // The page is still there from the refused discard. Marking the session as editing a saved PDF
    // changes the message, which now says that the PDF itself is not altered.
    DocumentProviderTestAccess::setEditingExisting(*session_);
    dialogs.answers = {QVariant(true)};
    run(flows.discardToHome());
    EXPECT_EQ(dialogs.asked.last().message, "As alterações serão descartadas. O PDF salvo não será alterado.");
    EXPECT_FALSE(session_->hasPages());
    EXPECT_TRUE(wentHome());
}

TEST_F(LeaveDocument, AClosedScreenStopsTheFlowAfterTheDialog)
{
    addPages(1);
    dialogs.holding = true;
    auto task = flows.leaveToHome();
    // The screen goes away while the question is open, so the answer comes back to a flow that may
    // no longer navigate.
    navigator.shown = false;
    dialogs.answerNext(QVariant("discard"));
    run(std::move(task));
    EXPECT_TRUE(navigator.opened.isEmpty());

    navigator.shown = true;
    // Gives the second half a page whatever the first half left in the session. dialogs.holding is
    // still true, so this question waits as well.
    addPages(1);
    auto discard = flows.discardToHome();
    navigator.shown = false;
    dialogs.answerNext(QVariant(true));
    run(std::move(discard));
    // The page survives although the answer was to discard: the flow has to check the screen after
    // the dialog and before it touches the session.
    EXPECT_TRUE(session_->hasPages());
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(LeaveDocument, DraftConflictDialogAnswersKeepDiscardOrNone)
{
    // Answers are used up in order, one for each dialog. The empty QVariant of the third is a
    // dialog closed without a choice and must come out as std::nullopt, not as keep or discard.
    dialogs.answers = {QVariant("keep"), QVariant("discard"), QVariant()};
    EXPECT_EQ(run(flows.showDraftConflictDialog()), DraftConflictChoice::keep);
    EXPECT_EQ(dialogs.asked.last().title, "Você tem um documento em andamento");
    EXPECT_EQ(dialogs.asked.last().message, "Continue o documento de onde parou ou descarte-o para começar outro.");
    EXPECT_EQ(dialogs.lastFooter(), (QStringList{"Começar novo", "Continuar documento"}));
    EXPECT_TRUE(dialogs.asked.last().buttons[0].destructive);
    EXPECT_EQ(run(flows.showDraftConflictDialog("Descartar e editar")), DraftConflictChoice::discard);
    EXPECT_EQ(dialogs.lastFooter().first(), "Descartar e editar");
    EXPECT_EQ(run(flows.showDraftConflictDialog()), std::nullopt);
}

} // namespace
} // namespace paginor::test
