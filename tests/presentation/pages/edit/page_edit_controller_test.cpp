/*
 * Drives the page editor's controller over a real document session, with fakes for navigation,
 * dialogs, scanner and page rendering. Crop review walks a queue of pending pages and closes when
 * none is left, while edit mode changes filters, adjustments and rotation and keeps its own stack
 * of undo groups. Further tests delete, replace and split pages, which shifts indices and drops
 * undo entries. Rendering is asynchronous: tests run tasks to their end, or hold renders to look
 * at the state in between, and in crop review they wait for the page's picture before applying.
 */
#include "presentation/pages/edit/page_edit_controller.h"

#include "presentation/pages/edit/book_split_view_state.h"

#include "domain/repositories/scanner_unavailable_exception.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/edit/compare_hold_view_state.h"
#include "presentation/widgets/edit/edit_mode_view_state.h"
#include "support/fake_navigator.h"
#include "support/fake_scanner.h"
#include "support/recording_dialog_presenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace paginor {
namespace {

using test::FakeNavigator;
using test::FakeScanner;
using test::RecordingDialogPresenter;

const CropQuad kDetected({0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9});

class PageEditTest : public test::SessionTest
{
protected:
    // The editor holds pointers to the fakes below and to the session of the base class, so it is
    // destroyed before any of them.
    ~PageEditTest() override { editor.reset(); }

    PageEditController::Services services()
    {
        return {
            .document = session_.get(),
            .navigator = &navigator,
            .dialogs = &dialogs,
            .messages = &messages,
            .scanner = &scanner,
            .capabilities = PlatformCapabilities::forLinux(),
        };
    }

    // Opens the editor and, in crop review, waits for the page's picture.
    PageEditController &open(int initialIndex, CropEditMode mode, std::optional<QList<int>> indices = std::nullopt)
    {
        // Destroys the editor of an earlier call, so a reference returned by that call must not be
        // used after this one.
        editor = std::make_unique<PageEditController>();
        editor->setServices(services());
        editor->start(initialIndex, mode, indices);
        if (mode == CropEditMode::Cropping)
            waitForCropSource();
        return *editor;
    }

    void waitForCropSource()
    {
        // A failed load ends the wait as well, so a test does not run into the timeout when no
        // picture can come.
        EXPECT_TRUE(waitUntil([this] { return editor->cropSource().has_value() || editor->cropSourceFailed(); }));
    }

    // Reads the session's stored edits, not the values the editor is showing, so checks see only
    // what was really applied.
    PageEdits edits(int index) const { return session_->pages().at(index).edits(); }
    bool closed() const { return !navigator.popped.isEmpty(); }

    FakeNavigator navigator;
    RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    FakeScanner scanner;
    std::unique_ptr<PageEditController> editor;
};

TEST_F(PageEditTest, WalkGoesForwardWrapsAndLooksAtTheShownPageLast)
{
    addPages(8);
    PageEditController &edit = open(5, CropEditMode::Cropping, QList<int>{2, 5, 7});

    // The search for the next pending page starts after the shown one: from 5 it finds 7. From 7
    // it wraps round to 2, and the shown page is the last to be considered.
    EXPECT_EQ(edit.nextPending(), 7);
    run(edit.applyCrop());
    EXPECT_EQ(edit.index(), 7);
    EXPECT_EQ(edit.pending(), (QList<int>{2, 7}));
    // Moving on loads another picture, and the next crop needs it to be there.
    waitForCropSource();
    run(edit.applyCrop());
    EXPECT_EQ(edit.index(), 2);
    waitForCropSource();
    EXPECT_EQ(edit.nextPending(), 2) << "only the shown page is left, found last";
    run(edit.applyCrop());
    ASSERT_EQ(navigator.popped.size(), 1);
    EXPECT_FALSE(navigator.popped.first().isValid()) << "a finished review answers nothing";
}

TEST_F(PageEditTest, ReviewOfOnePageClosesOnSkipAndKeepsItsEdits)
{
    addPages(2);
    const PageEdits before = edits(1);
    PageEditController &edit = open(1, CropEditMode::Cropping, QList<int>{1});
    EXPECT_EQ(edit.total(), 1);
    // Skipping takes the page off the queue as applying would, and with nothing left the review
    // closes without touching the edits.
    edit.skipCrop();
    EXPECT_TRUE(closed());
    EXPECT_EQ(edits(1), before);
}

TEST_F(PageEditTest, ArrowsMoveBetweenNavigablePagesWithAFreshController)
{
    addPages(4);
    PageEditController &edit = open(1, CropEditMode::Cropping, QList<int>{1, 3});
    // A QPointer turns null when its object is deleted, which lets the test see both the
    // replacement and the later deletion.
    QPointer<CropEditorController> first = edit.cropController();
    // The arrows stay within the pages given at the start: page 0 exists in the document but is
    // not one of them.
    EXPECT_FALSE(edit.canGoPrevious());
    EXPECT_TRUE(edit.canGoNext());
    edit.goToNext();
    EXPECT_EQ(edit.index(), 3);
    // The position counts within the list 1, 3, so document index 3 is position 1.
    EXPECT_EQ(edit.position(), 1);
    EXPECT_FALSE(edit.isDone());
    EXPECT_NE(edit.cropController(), first.data());
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); })) << "the old controller goes later, not at once";
    waitForCropSource();
    EXPECT_EQ(edit.pending(), (QList<int>{1, 3})) << "moving reviews nothing";
}

// What a screen reader hears on each move is read as the move is told: the page moved to.
TEST_F(PageEditTest, SpokenSummaryFollowsEachMoveAsItIsTold)
{
    addPages(3);
    PageEditController &review = open(0, CropEditMode::Cropping, QList<int>{0, 2});
    // The review counts its own queue, so pages 0 and 2 of a three-page document are read as 1 and
    // 2 of 2.
    EXPECT_EQ(review.spokenSummary(), QStringLiteral("Página 1 de 2"));
    QStringList told;
    // The summary is read inside the signal, as a screen reader would do it. An index updated only
    // after the signal would give the old page first.
    QObject::connect(&review, &PageEditController::changed, [&] { told << review.spokenSummary(); });
    review.goToNext();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), QStringLiteral("Página 2 de 2"));
    waitForCropSource();

    // This open() destroys the editor that review refers to, so review is not used from here on.
    EXPECT_EQ(open(1, CropEditMode::Cropping, QList<int>{1}).spokenSummary(), QString()) << "a queue of one";

    PageEditController &edit = open(1, CropEditMode::Editing);
    // The same size text is expected after the move too, because going to another page does not
    // alter the estimate.
    const QString size = EditModeViewState::sizeText(edit.estimatedSizeMB());
    EXPECT_EQ(edit.spokenSummary(), QStringLiteral("Página 2 de 3. ") + size);
    told.clear();
    QObject::connect(&edit, &PageEditController::changed, [&] { told << edit.spokenSummary(); });
    edit.pageChanged(2);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), QStringLiteral("Página 3 de 3. ") + size);
}

// A move is spoken once the page stands still: moves in a row once, for the last; the page
// arrived at, and changes that move nowhere, not at all.
TEST_F(PageEditTest, MovesAreSpokenOnceThePageStandsStill)
{
    addPages(3);
    PageEditController &edit = open(0, CropEditMode::Editing);
    QSignalSpy spoken(&edit, &PageEditController::moveToSpeak);
    // Waits past the delay, so a speech scheduled by opening the editor would have been heard by
    // now.
    QTest::qWait(PageEditController::kMoveSpeechDelayMs + 100);
    EXPECT_EQ(spoken.count(), 0) << "the arrival is read with the screen";
    // Two moves within one delay: the second must restart the wait, so that only page 3 is spoken.
    edit.pageChanged(1);
    edit.pageChanged(2);
    // Emits no move. It may neither add a speech nor cancel the one that is waiting.
    edit.setApplyToAll(true);
    ASSERT_TRUE(spoken.wait(PageEditController::kMoveSpeechDelayMs * 3));
    // A second full delay, so an extra speech for the first move would be counted too.
    QTest::qWait(PageEditController::kMoveSpeechDelayMs + 100);
    ASSERT_EQ(spoken.count(), 1);
    EXPECT_TRUE(spoken[0][0].toString().startsWith(QStringLiteral("Página 3 de 3. ")));

    PageEditController &review = open(0, CropEditMode::Cropping, QList<int>{0, 2});
    QSignalSpy reviewed(&review, &PageEditController::moveToSpeak);
    run(review.applyCrop());
    ASSERT_TRUE(reviewed.wait(PageEditController::kMoveSpeechDelayMs * 3)) << "applying goes on to the next page";
    EXPECT_EQ(reviewed[0][0].toString(), QStringLiteral("Página 2 de 2"));
}

TEST_F(PageEditTest, ApplyToAllTakesDetectionOrFullPageForTheOthers)
{
    // Entered before the pages are added, so the corners are there whenever detection runs.
    pipeline_.corners.insert(QStringLiteral("p4.jpg"), kDetected);
    addPages(7, PageSource::camera);
    // Page 3 drawn by the user, page 4 detected, page 6 without detection.
    PageEditController &edit = open(3, CropEditMode::Cropping, QList<int>{3, 4, 6});
    // The mode chosen here belongs to the shown page alone: page 4 still takes its detected
    // corners and page 6, which has none, the full page.
    edit.cropController()->selectMode(CropMode::full);
    // Counted after the editor has opened, so the difference covers only the renders caused by
    // applying.
    const int rendersBefore = pipeline_.renderCalls;
    run(edit.applyCropToAll());

    EXPECT_EQ(edits(3).cropMode(), CropMode::full);
    EXPECT_EQ(edits(4).cropMode(), CropMode::automatic);
    EXPECT_EQ(edits(4).quad(), kDetected);
    EXPECT_EQ(edits(6).cropMode(), CropMode::full);
    EXPECT_FALSE(edits(6).quad().has_value());
    EXPECT_TRUE(edit.pending().isEmpty());
    EXPECT_TRUE(closed());
    // Page 4 already showed its detection and page 6 the full page: only page 3 rendered.
    EXPECT_LE(pipeline_.renderCalls - rendersBefore, 1);
}

TEST_F(PageEditTest, ApplyToAllCountsFailuresAndWalksToAFailedPage)
{
    addPages(7, PageSource::camera);
    // Pages 4 and 6 start in custom mode, so accepting the detection re-renders them.
    for (const int index : {4, 6}) {
        // Moves the page away from both the detected and the full crop, so that the batch has
        // something to change on it.
        DocumentProvider::EditTransform custom = [](const PageEdits &e) {
            return e.copyWith({.quad = kDetected, .cropMode = CropMode::custom});
        };
        ASSERT_TRUE(run(session_->updateEditsWith(index, std::move(custom))));
    }
    // No corners are registered in this test, so pages 4 and 6 are to take the full crop, and that
    // is the render refused here. Page 3 is let through.
    pipeline_.failRender = [](const QString &source, const PageEdits &e) {
        return source != QStringLiteral("p3.jpg") && e.cropMode() == CropMode::full;
    };
    PageEditController &edit = open(3, CropEditMode::Cropping, QList<int>{3, 4, 6});
    run(edit.applyCropToAll());

    // The page that succeeded leaves the queue, and the two that failed stay in it and are the 2
    // in the message.
    EXPECT_EQ(edit.pending(), (QList<int>{4, 6}));
    EXPECT_EQ(messages.currentText(), PageEditController::applyAllFailedMessage(2));
    EXPECT_FALSE(closed());
    // Either failed page will do, since the walk only promises to show one that is still pending.
    EXPECT_TRUE(edit.index() == 4 || edit.index() == 6) << edit.index();
}

TEST_F(PageEditTest, ApplyAllFailedMessageTexts)
{
    // One page needs the singular in both sentences of the message, not only in the noun.
    EXPECT_EQ(PageEditController::applyAllFailedMessage(1),
              QStringLiteral("Não foi possível aplicar o recorte em 1 página. Ela continua pendente."));
    EXPECT_EQ(PageEditController::applyAllFailedMessage(3),
              QStringLiteral("Não foi possível aplicar o recorte em 3 páginas. Elas continuam pendentes."));
}

TEST_F(PageEditTest, TwoTurnsThenApplyAddHalfATurn)
{
    addPages(1);
    PageEditController &edit = open(0, CropEditMode::Cropping, QList<int>{0});
    const int rotationBefore = edits(0).rotation();
    run(edit.rotateCrop());
    run(edit.rotateCrop());
    // The turns add up in the crop controller, and the page's stored rotation changes only when
    // the crop is applied.
    EXPECT_EQ(edit.cropController()->rotation(), 180);
    run(edit.applyCrop());
    // The turn is added to the rotation the page already had, and the remainder keeps it below
    // 360: 270 would become 90.
    EXPECT_EQ(edits(0).rotation(), (rotationBefore + 180) % 360);
    EXPECT_TRUE(closed());
}

TEST_F(PageEditTest, FailedApplyKeepsThePagePending)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Cropping, QList<int>{0, 1});
    // Turned first, while rendering still works, so that applying has a change to render and
    // therefore something that can fail.
    run(edit.rotateCrop());
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    run(edit.applyCrop());
    EXPECT_EQ(edit.index(), 0);
    EXPECT_EQ(edit.pending(), (QList<int>{0, 1}));
    EXPECT_TRUE(edit.undoStack().isEmpty()) << "a crop-queue review records nothing";
}

TEST_F(PageEditTest, ScreenGoneMidWaitEndsTheEditSessionOnceAndTouchesNothing)
{
    addPages(2);
    // An outer edit session stays open after the editor's own one ended once.
    session_->beginEditSession();
    PageEditController &edit = open(0, CropEditMode::Cropping, QList<int>{0, 1});
    run(edit.rotateCrop());
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    // Not wrapped in run(), which would wait for an end that the held render prevents. The task
    // goes on by itself.
    edit.applyCrop();
    // The screen may leave only once a render is held; before that the coroutine might not have
    // reached its wait.
    ASSERT_TRUE(waitUntil([&] { return pipeline_.heldRenders() > 0; }));
    navigator.shown = false;
    editor.reset();
    // The hold is lifted before the release, so that renders started afterwards are not caught
    // again.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    ASSERT_TRUE(waitUntil([&] { return !session_->isProcessing(); }));
    EXPECT_TRUE(navigator.popped.isEmpty());

    // Two edits on different pages would normally be two steps. The depth staying the same shows
    // that the outer session is still open; a second end by the editor would have closed it.
    const int depth = DocumentProviderTestAccess::undoDepth(*session_);
    ASSERT_TRUE(run(session_->updateEdits(0, edits(0).copyWith({.brightness = 10}))));
    ASSERT_TRUE(run(session_->updateEdits(1, edits(1).copyWith({.brightness = 10}))));
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth)
        << "still inside the outer edit session: one step";
    session_->endEditSession();
}

// ---- edit mode ------------------------------------------------------------------------------

TEST_F(PageEditTest, FilterOnAllPagesIsOneUndoStep)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Editing);
    ASSERT_TRUE(edit.applyToAll()) << "every page shares one filter";
    run(edit.selectFilter(ImageFilter::enhance));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(edits(index).filter(), ImageFilter::enhance) << index;
    // The stack counts user actions, not pages: one group that holds an entry for each of the
    // three pages.
    ASSERT_EQ(edit.undoStack().size(), 1);
    EXPECT_EQ(edit.undoStack().first().entries.size(), 3);
    EXPECT_TRUE(edit.canUndoEdit());

    run(edit.undoLast());
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(edits(index).filter(), ImageFilter::original) << index;
    EXPECT_TRUE(edit.undoStack().isEmpty());
    EXPECT_FALSE(edit.canUndoEdit());
}

TEST_F(PageEditTest, MixedFiltersChangeOnlyTheShownPageUnlessTheBoxIsTicked)
{
    addPages(3);
    // Set before the editor opens, because the box starts ticked only when the pages share one
    // filter.
    ASSERT_TRUE(run(session_->updateEdits(0, edits(0).copyWith({.filter = ImageFilter::grayscale}))));
    PageEditController &edit = open(1, CropEditMode::Editing);
    EXPECT_FALSE(edit.applyToAll());
    run(edit.selectFilter(ImageFilter::lighten));
    EXPECT_EQ(edits(0).filter(), ImageFilter::grayscale);
    EXPECT_EQ(edits(1).filter(), ImageFilter::lighten);
    EXPECT_EQ(edits(2).filter(), ImageFilter::original);

    edit.setApplyToAll(true);
    run(edit.selectFilter(ImageFilter::blackWhite));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(edits(index).filter(), ImageFilter::blackWhite) << index;
    // One group for the single page and one for all three, each undone by its own step.
    EXPECT_EQ(edit.undoStack().size(), 2);
}

TEST_F(PageEditTest, OnePageNeverAppliesToAll)
{
    addPages(1);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // With a single page the ticked box makes no difference: one filter choice still leaves one
    // group.
    edit.setApplyToAll(true);
    run(edit.selectFilter(ImageFilter::enhance));
    EXPECT_EQ(edits(0).filter(), ImageFilter::enhance);
    ASSERT_EQ(edit.undoStack().size(), 1);
}

// The screen hands the mode and the filter over as numbers, and any number may come.
TEST_F(PageEditTest, ANumberThatNamesNoModeOpensTheEditingModeAndNoFilterChangesNothing)
{
    addPages(2);
    editor = std::make_unique<PageEditController>();
    editor->setServices(services());
    const QVariant bothPages = QVariantList{0, 1};
    // Called by name with plain numbers, the way the screen does it. Here 9 names no mode, so the
    // editor falls back to editing, and no crop picture is loaded.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(editor.get(), "start", Q_ARG(int, 1), Q_ARG(int, 9), Q_ARG(QVariant, bothPages)));
    EXPECT_EQ(editor->mode(), CropEditMode::Editing);
    EXPECT_FALSE(editor->cropSource().has_value());

    // None of the three numbers names a filter. The call still answers true, because that only
    // says the method was found and invoked.
    for (const int number : {6, -1, 99})
        ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "selectFilterNow", Q_ARG(int, number)));
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "selectFilterNow", Q_ARG(int, int(ImageFilter::grayscale))));
    // Nothing can be awaited through the call by name, so the test polls the page until the filter
    // arrives.
    EXPECT_TRUE(waitUntil([this] { return edits(1).filter() == ImageFilter::grayscale; }));
    // Only the filter that has a name left an undo step.
    EXPECT_EQ(editor->undoStack().size(), 1);
}

TEST_F(PageEditTest, EditsThatChangeNothingLeaveNoUndoEntry)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // Filter, brightness and adjustments are set to the values the page already has; they succeed,
    // but an undo step for them would seem to do nothing.
    run(edit.selectFilter(ImageFilter::original));
    EXPECT_TRUE(run(edit.commitBrightness(0)));
    EXPECT_TRUE(run(edit.resetAdjustments()));
    EXPECT_TRUE(edit.undoStack().isEmpty());

    EXPECT_TRUE(run(edit.commitBrightness(12)));
    // Repeats the value just committed: true again, and still a single group.
    EXPECT_TRUE(run(edit.commitBrightness(12)));
    EXPECT_EQ(edit.undoStack().size(), 1);
    EXPECT_EQ(edits(0).brightness(), 12);
}

TEST_F(PageEditTest, AdjustmentsAndRotationAreUndoneNewestFirst)
{
    addPages(2);
    PageEditController &edit = open(1, CropEditMode::Editing);
    const int rotation = edits(1).rotation();
    EXPECT_TRUE(run(edit.commitContrast(-20)));
    EXPECT_TRUE(run(edit.rotatePage()));
    EXPECT_EQ(edits(1).rotation(), (rotation + 90) % 360);

    // The rotation was last, so it goes first, and the contrast of -20 must survive until the
    // second undo.
    run(edit.undoLast());
    EXPECT_EQ(edits(1).rotation(), rotation);
    EXPECT_EQ(edits(1).contrast(), -20);
    run(edit.undoLast());
    EXPECT_EQ(edits(1).contrast(), 0);
}

TEST_F(PageEditTest, FailedEditAnswersFalseAndRecordsNothing)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    // A failed render answers false and leaves no group, since there is no change to take back.
    EXPECT_FALSE(run(edit.commitBrightness(30)));
    EXPECT_TRUE(edit.undoStack().isEmpty());
    EXPECT_TRUE(session_->uiError().has_value()) << "the session reports the failure";
}

TEST_F(PageEditTest, FailedRestoreStaysForTheNextUndo)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    EXPECT_TRUE(run(edit.commitBrightness(20)));
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    // The restore needs a render of its own, which fails here. The group must stay on the stack,
    // or the edit could no longer be undone.
    run(edit.undoLast());
    EXPECT_EQ(edit.undoStack().size(), 1);
    // The flag has to be cleared after a failure too; otherwise the retry below would be blocked.
    EXPECT_FALSE(edit.undoing());
    pipeline_.failRender = {};
    run(edit.undoLast());
    EXPECT_TRUE(edit.undoStack().isEmpty());
    EXPECT_EQ(edits(0).brightness(), 0);
}

TEST_F(PageEditTest, UndoIsDisabledWhilePagesRenderAndFiltersAreIgnored)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // Puts a group on the stack, so that undo being unavailable below can come only from the
    // running render.
    EXPECT_TRUE(run(edit.commitBrightness(5)));
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    // Goes to the session directly, past the editor, so it adds no group to the editor's stack.
    session_->applyFilterToPages({0, 1}, ImageFilter::grayscale);
    ASSERT_TRUE(waitUntil([&] { return !session_->renderingPageIds().isEmpty(); }));
    EXPECT_FALSE(edit.canUndoEdit());
    EXPECT_FALSE(edit.toolsEnabled());
    // Returns without waiting for the held render, as the tools are disabled; a filter queued for
    // later would show up in the checks below.
    run(edit.selectFilter(ImageFilter::enhance));
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    ASSERT_TRUE(waitUntil([&] { return session_->renderingPageIds().isEmpty(); }));
    EXPECT_EQ(edits(0).filter(), ImageFilter::grayscale) << "the filter chosen meanwhile was ignored";
    EXPECT_EQ(edit.undoStack().size(), 1);
    EXPECT_TRUE(edit.canUndoEdit());
}

TEST_F(PageEditTest, ForgetDropsThePagesEntriesAndEmptyGroups)
{
    addPages(3);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // The pages share one filter, so this reaches all three and makes a group of three entries.
    // The brightness that follows makes a group for the third page alone.
    run(edit.selectFilter(ImageFilter::enhance));
    edit.goToPage(2);
    EXPECT_TRUE(run(edit.commitBrightness(7)));
    const QString third = session_->pages().at(2).id();
    edit.forget(third);
    ASSERT_EQ(edit.undoStack().size(), 1) << "the brightness group held only the third page";
    // The filter group loses one of its three entries and stays, because the two others can still
    // be restored.
    EXPECT_EQ(edit.undoStack().first().entries.size(), 2);
    run(edit.undoLast());
    EXPECT_EQ(edits(0).filter(), ImageFilter::original);
    EXPECT_EQ(edits(2).filter(), ImageFilter::enhance) << "the forgotten page keeps its edit";
}

TEST_F(PageEditTest, CropFromEditModeIsRecordedAndReturnsToEditMode)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Editing);
    const PageEdits before = edits(1);
    // Enters crop review from edit mode with no queue, so applying or escaping leads back to edit
    // mode instead of closing the editor.
    edit.returnToCrop();
    EXPECT_EQ(edit.mode(), CropEditMode::Cropping);
    EXPECT_TRUE(edit.cropFromEdit());
    EXPECT_TRUE(edit.isDone()) << "nothing is pending in a review entered from edit mode";
    waitForCropSource();
    run(edit.rotateCrop());
    edit.cropController()->selectMode(CropMode::full);
    // The turn and the full crop are stored together as one group, which is why a single undo
    // below brings back the page as it was.
    run(edit.applyCrop());
    EXPECT_EQ(edit.mode(), CropEditMode::Editing);
    EXPECT_EQ(edit.index(), 1);
    EXPECT_FALSE(closed());
    EXPECT_NE(edits(1), before);

    run(edit.undoLast());
    EXPECT_EQ(edits(1), before);
}

TEST_F(PageEditTest, EscapeLeavesACropFromEditModeUnappliedThenTheEditor)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Editing);
    const PageEdits before = edits(1);
    edit.returnToCrop();
    waitForCropSource();
    // Changes only the crop controller. Nothing reaches the page until the crop is applied, so
    // escape has nothing to undo.
    edit.cropController()->selectMode(CropMode::full);
    edit.escape();
    EXPECT_EQ(edit.mode(), CropEditMode::Editing);
    EXPECT_EQ(edit.index(), 1);
    EXPECT_FALSE(edit.cropFromEdit());
    EXPECT_FALSE(closed());
    EXPECT_EQ(edits(1), before) << "the crop dragged and not applied is dropped";
    EXPECT_TRUE(edit.undoStack().isEmpty());
    // Back in edit mode there is nothing left to leave but the editor itself.
    edit.escape();
    EXPECT_TRUE(closed());

    // A review opened as one closes the editor at once.
    const qsizetype pops = navigator.popped.size();
    // The navigator still holds the pop from the first editor, so the check counts one more
    // instead of asking whether any happened.
    PageEditController &review = open(0, CropEditMode::Cropping, QList<int>{0, 2});
    review.escape();
    EXPECT_EQ(navigator.popped.size(), pops + 1);
}

TEST_F(PageEditTest, ReplacingInEditModeReviewsTheNewPhotoThenReturns)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // Makes an undo entry for the old photo, which must not be restored onto the new one.
    EXPECT_TRUE(run(edit.commitBrightness(15)));
    scanner.answers << QStringList{QStringLiteral("new.jpg")};
    run(edit.replacePage());
    EXPECT_EQ(scanner.limits, (QList<std::optional<int>>{1})) << "the host's image import, for one photo";
    // The page's image path is a rendered file, so the check goes back to the source it was made
    // from.
    EXPECT_EQ(pipeline_.sourceOf(session_->pages().at(0).imagePath()), QStringLiteral("new.jpg"));
    EXPECT_TRUE(edit.undoStack().isEmpty()) << "the replaced page's entries are dropped";
    // A new photo needs its crop looked at, so the editor goes into review although it was opened
    // for editing.
    EXPECT_EQ(edit.mode(), CropEditMode::Cropping);
    waitForCropSource();
    run(edit.applyCrop());
    EXPECT_EQ(edit.mode(), CropEditMode::Editing);
    EXPECT_EQ(edit.index(), 0);
}

TEST_F(PageEditTest, CancelledReplacementChangesNothing)
{
    addPages(1);
    PageEditController &edit = open(0, CropEditMode::Cropping, QList<int>{0});
    const QString path = session_->pages().at(0).imagePath();
    // No answer has been queued, which the scanner fake treats as the user cancelling.
    run(edit.replacePage());
    EXPECT_FALSE(messages.hasCurrent()) << "a cancel is silent";
    // Unlike a cancel, an unavailable scanner must be told to the user, and the page and the mode
    // must stay as they were.
    scanner.failure = [] { throw ScannerUnavailableException(QStringLiteral("no chooser")); };
    run(edit.replacePage());
    EXPECT_EQ(messages.currentText(), QStringLiteral("Não foi possível abrir as imagens. Tente novamente."));
    EXPECT_EQ(session_->pages().at(0).imagePath(), path);
    EXPECT_EQ(edit.mode(), CropEditMode::Cropping);
}

TEST_F(PageEditTest, EditViewGetsTheShownPageAndItsPreviews)
{
    addPages(2);
    // The screen builds the edit body at once (edit mode is the default) and attaches its view
    // before the editor is started and knows its session; an editor entered from crop review
    // attaches it afterwards.
    for (const bool attachedBeforeStart : {true, false}) {
        SCOPED_TRACE(attachedBeforeStart ? "attached before start" : "attached after start");
        PageImageProvider images;
        EditModeViewState view;
        editor = std::make_unique<PageEditController>();
        editor->setPageImages(&images);
        if (attachedBeforeStart)
            editor->attachEditView(&view);
        editor->setServices(services());
        editor->start(0, CropEditMode::Editing, std::nullopt);
        if (!attachedBeforeStart)
            editor->attachEditView(&view);

        // Previews are made asynchronously, one for each of the six filters, so the test waits for
        // the full set.
        ASSERT_TRUE(waitUntil([&] { return view.previews().toMap().size() == 6; }))
            << "the six pictures, not the icons of a failed load";
        const QVariantMap first = view.previews().toMap();
        editor->pageChanged(1);
        EXPECT_EQ(editor->index(), 1);
        ASSERT_TRUE(waitUntil([&] { return view.previews().toMap().size() == 6; }));
        EXPECT_NE(view.previews().toMap().value(QStringLiteral("enhance")), first.value(QStringLiteral("enhance")))
            << "the shown page's own pictures";
        // The editor outlives this loop body as a member of the fixture, while images and view are
        // local to it. It has to go before they do.
        editor.reset();
    }
}

TEST_F(PageEditTest, CompareKeysFollowThePagesInOrder)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Editing);
    // A copy taken before the turn, to show which keys change.
    const QVariantList before = edit.compareKeys();
    ASSERT_EQ(before.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before.at(i), CompareHoldViewState::compareKeyFor(session_->pages().at(i))) << i;

    // A turn changes what the shown page's comparison picture depends on, and only that.
    QSignalSpy changed(&edit, &PageEditController::changed);
    EXPECT_TRUE(run(edit.rotatePage()));
    EXPECT_GE(changed.size(), 1);
    const QVariantList after = edit.compareKeys();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_NE(after.at(1), before.at(1));
    EXPECT_EQ(after.at(2), before.at(2));

    dialogs.answers << true;
    // The dialog has its answer queued above, so the deletion goes through, and the key of the
    // middle page goes with it.
    run(edit.confirmDiscard());
    EXPECT_EQ(edit.compareKeys(), (QVariantList{before.at(0), before.at(2)})) << "the deleted page's key goes";
}

// ---- structure ------------------------------------------------------------------------------

TEST_F(PageEditTest, DeletingShiftsTheWalkAndShowsTheFollowingPage)
{
    addPages(6);
    PageEditController &edit = open(3, CropEditMode::Editing, QList<int>{1, 3, 5});
    // Indices shift when a page is deleted, so the page expected next is remembered by its id.
    const QString former5 = session_->pages().at(5).id();
    dialogs.answers << true;
    run(edit.confirmDiscard());
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().title, QStringLiteral("Excluir página?"));
    EXPECT_EQ(dialogs.lastFooter(), (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Excluir")}));
    EXPECT_EQ(session_->pageCount(), 5);
    // Page 3 is removed from 1, 3, 5 and the later index drops by one, leaving 1 and 4. The editor
    // shows 4, the page that was 5 before.
    EXPECT_EQ(edit.navigableIndices(), (QList<int>{1, 4}));
    EXPECT_EQ(edit.index(), 4);
    EXPECT_EQ(edit.currentPageId(), former5);
}

TEST_F(PageEditTest, DeleteAnsweredCancelOrDismissedKeepsThePage)
{
    addPages(2);
    PageEditController &edit = open(0, CropEditMode::Editing);
    // A refusal and a dismissed dialog, which answers with an invalid value; both have to count as
    // no.
    dialogs.answers << false << QVariant();
    run(edit.confirmDiscard());
    run(edit.confirmDiscard());
    EXPECT_EQ(session_->pageCount(), 2);
}

TEST_F(PageEditTest, DeletingTheLastNavigablePageAnswersDiscarded)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Cropping, QList<int>{1});
    dialogs.answers << true;
    run(edit.confirmDiscard());
    ASSERT_EQ(navigator.popped.size(), 1);
    // The document still has two pages, but none of them is open to this editor, so it closes and
    // tells its caller that the page was discarded.
    EXPECT_EQ(navigator.popped.first(), QVariant(PageEditController::kDiscarded));
    EXPECT_EQ(session_->pageCount(), 2);
}

TEST_F(PageEditTest, DeletingInCropReviewGoesToTheFirstPendingPage)
{
    addPages(5);
    PageEditController &edit = open(2, CropEditMode::Cropping, QList<int>{0, 2, 4});
    // Skipping page 2 leaves 0 and 4 pending and moves on to 4.
    edit.skipCrop();
    ASSERT_EQ(edit.index(), 4);
    waitForCropSource();
    edit.discardPage();
    EXPECT_EQ(edit.navigableIndices(), (QList<int>{0, 2}));
    EXPECT_EQ(edit.pending(), (QList<int>{0}));
    // Page 2 is still navigable and lies nearer, but it was skipped, so the review goes to page 0,
    // the one still pending.
    EXPECT_EQ(edit.index(), 0);
}

TEST_F(PageEditTest, DeleteWhileBusyIsRefusedWithAMessage)
{
    addPages(3);
    PageEditController &edit = open(0, CropEditMode::Editing);
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    // Left running on purpose: its render is held, which keeps the session busy while the deletion
    // is tried.
    edit.commitBrightness(10);
    ASSERT_TRUE(waitUntil([&] { return session_->isProcessing(); }));
    edit.discardPage();
    EXPECT_EQ(session_->pageCount(), 3);
    EXPECT_EQ(messages.currentText(), PageEditController::kDeleteRefused);
    EXPECT_EQ(messages.currentDuration(), PageEditController::kDeleteRefusedMs);
    // A refusal must also leave the walk as it was; otherwise the editor would lose a page that
    // still exists.
    EXPECT_EQ(edit.navigableIndices().size(), 3);
    // Lets the held render finish, so that the commit left running above can come to its end.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
}

TEST_F(PageEditTest, UndoAfterADeleteRevertsTheOlderGroup)
{
    addPages(3);
    PageEditController &edit = open(1, CropEditMode::Editing);
    EXPECT_TRUE(run(edit.commitContrast(25)));
    edit.goToPage(2);
    EXPECT_TRUE(run(edit.commitBrightness(-10)));
    edit.discardPage();
    // The brightness group belonged to the deleted page and went with it, so the next undo reaches
    // the older contrast group on page 1.
    ASSERT_EQ(edit.undoStack().size(), 1);
    run(edit.undoLast());
    EXPECT_EQ(edits(1).contrast(), 0);
}

TEST_F(PageEditTest, BookSplitAddsTheRightHalfAfterTheShownPage)
{
    addPages(4);
    PageEditController &edit = open(2, CropEditMode::Editing);
    EXPECT_TRUE(run(edit.commitBrightness(5)));
    edit.openBookSplit();
    ASSERT_EQ(navigator.opened.size(), 1);
    // The editor hands its state to the screen as a property, and the test takes it from there to
    // play the user's part.
    auto *state =
        navigator.opened.first().screen.properties.value(QStringLiteral("splitState")).value<BookSplitViewState *>();
    ASSERT_NE(state, nullptr);
    // The state accepts a split only once it has a line, so the gutter has to be there first.
    ASSERT_TRUE(waitUntil([&] { return state->hasGutter(); }));
    QSignalSpy finished(state, &BookSplitViewState::finished);
    state->split();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    ASSERT_TRUE(finished.first().first().toBool());
    // Plays the screen closing with its answer. The editor waits for this before it updates its
    // walk, hence the polling that follows.
    navigator.popWith(true);
    ASSERT_TRUE(waitUntil([&] { return edit.navigableIndices().size() == 5; }));
    EXPECT_EQ(session_->pageCount(), 5);
    EXPECT_EQ(edit.navigableIndices(), (QList<int>{0, 1, 2, 3, 4}));
    // The editor stays on index 2, and the new right half takes index 3, pushing the former page 3
    // to 4.
    EXPECT_EQ(edit.index(), 2);
    EXPECT_TRUE(edit.undoStack().isEmpty()) << "the split page's entries are dropped";
}

TEST_F(PageEditTest, CancelledBookSplitChangesNothing)
{
    addPages(2);
    PageEditController &edit = open(1, CropEditMode::Editing);
    edit.openBookSplit();
    ASSERT_EQ(navigator.opened.size(), 1);
    navigator.popWith(false);
    // The condition is never true, so this just gives the editor 50 ms of event loop in which an
    // unwanted change would show.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_EQ(edit.navigableIndices(), (QList<int>{0, 1}));
}

} // namespace
} // namespace paginor
