/*
 * Runs the leave-to-home flows against a real batch, with a fake navigator and scripted dialog
 * answers. The flow looks at the batch, asks when there are items to lose, and on a yes discards
 * the batch and replaces the navigation stack. The tests therefore check three places: the
 * questions recorded, the batch and session state, and the last navigation.
 */
#include "presentation/providers/piedade_fixture.h"
#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"

namespace paginor::test {
namespace {

// Leaving a screen of the batch through the ways back home, over the real batch.
class PiedadeLeave : public PiedadeTest
{
protected:
    PiedadeLeave()
    {
        // The batch is handed over as a function that returns a plain pointer; batch_ keeps the
        // ownership.
        flows.setServices({
            .document = session_.get(),
            .navigator = &navigator,
            .dialogs = &dialogs,
            .messages = &messages,
            .batch = [this]() -> LeavableBatch * { return batch_.get(); },
        });
    }

    bool wentHome() const
    {
        return !navigator.opened.isEmpty() && navigator.opened.last().kind == FakeNavigator::Kind::replaceAll;
    }

    FakeNavigator navigator;
    RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    LeaveDocumentFlows flows;
};

TEST_F(PiedadeLeave, AFichaBatchWithItemsAsksAndIsDiscardedOnlyWhenConfirmed)
{
    start(PiedadeDocumentType::fichaC1);
    capture({"f1.jpg", "b1.jpg"});

    dialogs.answers = {false};
    run(flows.leaveToHome());
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, "Descartar as fichas capturadas?");
    EXPECT_EQ(dialogs.asked.at(0).message, "As imagens capturadas e os dados digitados serão apagados deste aparelho.");
    EXPECT_TRUE(batch_->isActive());
    EXPECT_FALSE(wentHome());

    dialogs.answers = {true};
    run(flows.leaveToHome());
    // The end of the session and of its pages is polled, so the test does not depend on the
    // discard being finished when the flow returns.
    EXPECT_TRUE(waitUntil([this] { return !batch_->isActive(); }));
    EXPECT_TRUE(wentHome());
    EXPECT_TRUE(waitUntil([this] { return session_->pageCount() == 0; })) << "the captured pages go with it";
}

TEST_F(PiedadeLeave, OtherBatchesAskTheirOwnQuestionAndAnEmptyOneLeavesWithoutAsking)
{
    start(PiedadeDocumentType::envelope);
    capture({"e1.jpg"});
    // No answer is scripted here, which stands for a dialog closed without a choice and must count
    // as a no.
    run(flows.goToHomeTask(true, false));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, "Descartar os documentos não salvos?");
    EXPECT_TRUE(batch_->isActive()) << "dismissing the dialog keeps the batch";

    run(batch_->discardSession());
    start(PiedadeDocumentType::fichaC1);
    // The question of the first half is still recorded, so it is cleared before checking that an
    // empty batch asks nothing.
    dialogs.asked.clear();
    run(flows.leaveToHome());
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(waitUntil([this] { return !batch_->isActive(); }));
    EXPECT_TRUE(wentHome());
}

} // namespace
} // namespace paginor::test
