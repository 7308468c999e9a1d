/*
 * Checks the session's undo history: what counts as a step, when undo is refused and when old
 * steps are thrown away. Edits go through the session as usual and leave snapshots of the pages,
 * which undo and redo put back. The tests follow this through the undo depth, the history version
 * and the change signal. The history is limited in two ways, by the number of steps and by the
 * memory of image buffers that nothing else uses.
 */
#include "presentation/providers/session_fixture.h"

namespace paginor::test {
namespace {

using History = SessionTest;

PageEdits rotated(const PageEdits &edits)
{
    return edits.rotate(90);
}

TEST_F(History, UndoAndRedoRestoreSnapshotsWithOneNotificationEach)
{
    addPages(2);
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    const int version = session_->historyVersion();
    // With nothing to undo or redo, both calls do nothing: no signal and no new version.
    session_->undo();
    session_->redo();
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(session_->historyVersion(), version);

    run(session_->updateEditsWith(0, rotated));
    notified.clear();
    const int afterEdit = session_->historyVersion();
    session_->undo();
    EXPECT_EQ(notified.count(), 1);
    // The version counts changes of the history and rises on undo and redo as well; it never
    // returns to an earlier value.
    EXPECT_EQ(session_->historyVersion(), afterEdit + 1);
    EXPECT_EQ(session_->pages()[0].edits().rotation(), 0);
    EXPECT_TRUE(session_->canRedo());
    session_->redo();
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(session_->historyVersion(), afterEdit + 2);
    EXPECT_EQ(session_->pages()[0].edits().rotation(), 90);

    // A new record after an undo drops the redo side.
    session_->undo();
    run(session_->updateEditsWith(1, rotated));
    EXPECT_FALSE(session_->canRedo());
}

TEST_F(History, UndoIsBlockedWhileAPageRenders)
{
    addPages(2);
    run(session_->updateEditsWith(0, rotated));
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    auto bulk = session_->rotatePages({1});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    // There is a step to undo, but the render of the other page blocks it. Calling undo anyway
    // leaves the rotation at 90.
    EXPECT_FALSE(session_->canUndo());
    session_->undo();
    EXPECT_EQ(session_->pages()[0].edits().rotation(), 90);
    pipeline_.releaseRenders();
    run(std::move(bulk));
    EXPECT_TRUE(session_->canUndo());
}

TEST_F(History, OneVisitOfTheEditorIsOneUndoStep)
{
    addPages(1);
    const PageEdits original = session_->pages()[0].edits();
    session_->beginEditSession();
    // Opened twice on purpose: the calls nest, so after the first end below the visit is still
    // open and the filter joins the same step.
    session_->beginEditSession();
    for (int i = 0; i < 3; ++i) {
        // The corner moves each time, 0.10, 0.11, 0.12, so all three edits really differ and could
        // each have become a step.
        const CropQuad quad({0.1 + 0.01 * i, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9});
        run(session_->updateEdits(0,
                                  session_->pages()[0].edits().copyWith({.quad = quad, .cropMode = CropMode::custom})));
    }
    session_->endEditSession();
    run(session_->applyFilter(0, ImageFilter::grayscale));
    session_->endEditSession();
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 1);
    session_->undo();
    EXPECT_EQ(session_->pages()[0].edits(), original);
    EXPECT_FALSE(session_->canUndo());

    // Closed again: each edit is a step of its own.
    run(session_->updateEditsWith(0, rotated));
    run(session_->updateEditsWith(0, rotated));
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
}

TEST_F(History, KeepsTwentyStepsAndClearsWhenTheOnlyPageGoes)
{
    addPages(2);
    for (int i = 0; i < 21; ++i)
        run(session_->updateEdits(0, session_->pages()[0].edits().copyWith({.brightness = i + 1})));
    int undone = 0;
    while (session_->canUndo()) {
        session_->undo();
        ++undone;
    }
    // The 21st edit pushes out the oldest snapshot, the one with brightness 0. Twenty undos
    // therefore end at 1, the result of the first edit.
    EXPECT_EQ(undone, 20);
    EXPECT_EQ(session_->pages()[0].edits().brightness(), 1);

    session_->clearDocument();
    addPages(1);
    DocumentProviderTestAccess::removePage(*session_, 0);
    EXPECT_FALSE(session_->canUndo());
}

TEST_F(History, MemoryCountsOnlyBuffersTheHistoryAloneHolds)
{
    // Three pages of 28 MB renders: the pages the edits do not touch are shared with every
    // snapshot and cost the history nothing.
    pipeline_.renderBytes = 28 * 1024 * 1024;
    addPages(3);
    run(session_->updateEditsWith(0, rotated));
    run(session_->updateEditsWith(0, rotated));
    // Two old renders of the first page, 56 MB, still fit.
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
    const int version = session_->historyVersion();
    // A third old render of the first page would keep 84 MB alive: the oldest step goes.
    run(session_->updateEditsWith(0, rotated));
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
    // The version rises by two: once for the new step and once for the one thrown away.
    EXPECT_EQ(session_->historyVersion(), version + 2);
    session_->undo();
    session_->undo();
    // Three turns gave 270; two undos lead to 180 and then 90. The unrotated page went with the
    // dropped step.
    EXPECT_EQ(session_->pages()[0].edits().rotation(), 90);
}

} // namespace
} // namespace paginor::test
