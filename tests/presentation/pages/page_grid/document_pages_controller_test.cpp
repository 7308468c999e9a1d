/*
 * Exercises the page grid's controller over a real session: drag and drop, rotate, delete, split,
 * filter, taps and leaving, with the messages they bring. Actions go through the controller into
 * the session, and session errors come back through a listener that hands them to the message
 * queue. Dialogs, navigation and rendering are faked, so a test can stop an action halfway and
 * then close the screen, destroy the controller or change the document. Results are mostly read
 * from order(), whose digits are the original page numbers in their present order, and from the
 * selection and the current message.
 */
#include "presentation/pages/page_grid/document_pages_controller.h"

#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/pages/batch_filter_sheet.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"

#include <QLocale>
#include <QSignalSpy>

namespace paginor::test {
namespace {

// The grid's controller over a real session; the session's errors reach the message queue as
// the screen's error listener brings them.
class Grid : public SessionTest
{
protected:
    // The grid's services, from this fixture's doubles.
    DocumentPagesController::Services services()
    {
        return {
            .document = session_.get(),
            .navigator = &navigator_,
            .dialogs = &dialogs_,
            .messages = &messages_,
        };
    }

    Grid()
    {
        controller_.setServices(services());
        // Both routines only count their runs. This shows which one the controller chose, and it
        // means that a discard leaves the document in place in these tests.
        controller_.setLeaveRoutines(
            [this]() -> QCoro::Task<void> {
                ++leaves_;
                co_return;
            },
            [this]() -> QCoro::Task<void> {
                ++discards_;
                co_return;
            });
        // The error is copied out, shown and then cleared, so the next changed signal does not
        // show it again. Should the clear itself emit changed, the nested call finds no error and
        // ends. With messages_ as context object the connection ends when the queue is destroyed,
        // before the base class's session.
        listener_ = QObject::connect(session_.get(), &DocumentProvider::changed, &messages_, [this] {
            if (const std::optional<UiError> error = session_->uiError()) {
                messages_.showUiError(error->message, error->retryable, {});
                session_->clearUiError();
            }
        });
    }

    QString idAt(int index) const { return session_->pages()[index].id(); }

    void select(const QList<int> &indices)
    {
        // Replaces the selection instead of adding to it, so an empty list ends selection mode.
        // Each index must lie within the current pages.
        QStringList ids;
        for (int index : indices)
            ids << idAt(index);
        controller_.selection()->selectOnly(ids);
    }

    // Holds the render of p0.jpg in a rotate: the pages render until released.
    QCoro::Task<int> renderFirstPage()
    {
        // This is a plain function, not a coroutine: it passes on the rotate's task and returns
        // once the render is held. The caller has to release the renders and then run the task to
        // its end.
        pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
        auto rotating = session_->rotatePages({0});
        EXPECT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
        return rotating;
    }

    FakeNavigator navigator_;
    RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    DocumentPagesController controller_;
    // Kept so that a test can disconnect the listener and read a session error before it is moved
    // to the queue.
    QMetaObject::Connection listener_;
    int leaves_ = 0;
    int discards_ = 0;
};

TEST_F(Grid, DropsReorderMoveOrSelect)
{
    struct Case
    {
        const char *name;
        QList<int> selected;
        // The index picked up and the index it lands on: 0 to 2 turns 01234 into 12034, with page
        // 0 at index 2. When both are equal the gesture selects or toggles the page and moves
        // nothing.
        int start;
        int drop;
        QString order;
        QList<int> selectedAfter;
    };
    // In the group row pages 0 and 2 are lifted out, leaving 134, and go in behind as 02 at
    // indices 3 and 4. In the row after it page 3 moves to index 1 alone; the selection stays on
    // pages 0 and 2, now at indices 0 and 3.
    const QList<Case> cases = {
        {"forward lands on the drop place", {}, 0, 2, "12034", {}},
        {"backward", {}, 2, 0, "20134", {}},
        {"to the end", {}, 1, 4, "02341", {}},
        {"a selected group moves as one block", {0, 2}, 2, 4, "13402", {3, 4}},
        {"an unselected page moves alone in selection mode", {0, 2}, 3, 1, "03124", {0, 3}},
        {"a single selected page moves alone", {1}, 1, 3, "02314", {3}},
        {"released at its start selects it", {}, 2, 2, "01234", {2}},
        {"released at its start toggles it", {1, 2}, 2, 2, "01234", {1}},
        {"a start outside the pages does nothing", {}, 7, 1, "01234", {}},
        {"a negative start does nothing", {}, -1, 1, "01234", {}},
    };
    addPages(5);
    // Ids name pages whatever their place, so this list can restore the start order after each
    // row.
    const QStringList original = controller_.pageIds();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to 0..4: each page to its place in turn.
        for (int i = 0; i < original.size(); ++i)
            session_->reorderPages(int(controller_.pageIds().indexOf(original[i])), i);
        // Step i of the loop fetches its page from place i or later, so the places already filled
        // stay as they are.
        ASSERT_EQ(order(), "01234");
        select(c.selected);
        controller_.reorder(c.start, c.drop);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(controller_.selectedIndices(), c.selectedAfter);
        EXPECT_FALSE(messages_.hasCurrent());
    }
}

TEST_F(Grid, EveryChangeWaitsWhilePagesRender)
{
    addPages(5);
    auto rendering = renderFirstPage();
    ASSERT_TRUE(controller_.busy());
    select({1, 2});
    // Created after the rotate and the selection, so it counts only signals caused by the refused
    // actions.
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);

    // These four are refused before they ask or change anything, so no sheet opens and the run()
    // calls return although the render is still held.
    controller_.reorder(0, 2);
    run(controller_.rotatePages({1}));
    run(controller_.deletePages({1, 2}, true));
    run(controller_.filterPages());
    EXPECT_EQ(order(), "01234");
    EXPECT_EQ(notified.count(), 0);
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_EQ(controller_.selectedIndices(), (QList<int>{1, 2}));
    EXPECT_EQ(messages_.currentText(), DocumentPagesController::kBusyMessage);
    EXPECT_EQ(messages_.currentDuration(), 4000);
    // One busy message at a time, not a queue of them.
    EXPECT_EQ(messages_.pendingCount(), 0);

    pipeline_.releaseRenders();
    EXPECT_EQ(run(std::move(rendering)), 1);
    EXPECT_FALSE(controller_.busy());
}

TEST_F(Grid, DeletedPagesComeBackWithTheirUndoMessage)
{
    addPages(5);
    select({1, 3});
    // The second argument goes with deleting the selection: selection mode ends here, while the
    // call without it further down leaves the selection standing.
    run(controller_.deletePages(controller_.selectedIndices(), true));

    EXPECT_EQ(order(), "024");
    EXPECT_FALSE(controller_.selection()->isActive());
    EXPECT_EQ(messages_.currentText(), "2 páginas excluídas");
    EXPECT_EQ(messages_.currentActionLabel(), "Desfazer");
    EXPECT_EQ(messages_.currentDuration(), 5000);

    // Stands for a press on "Desfazer". Pages 1 and 3 return to their old places, and the handle
    // goes back to 0, the value for no open undo message.
    messages_.triggerAction();
    EXPECT_EQ(order(), "01234");
    EXPECT_EQ(controller_.undoMessage(), 0u);

    // One page from its options sheet: singular, and the selection is left alone.
    select({0});
    run(controller_.deletePages({4}));
    EXPECT_EQ(messages_.currentText(), "1 página excluída");
    EXPECT_TRUE(controller_.selection()->isActive());
}

TEST_F(Grid, ALaterChangeTakesTheUndoMessageAway)
{
    struct Case
    {
        const char *name;
        std::function<void()> change;
        // Order after the change: 024 means the delete stands and only its message is gone, 01234
        // that the undo ran.
        QString order;
    };
    const QList<Case> cases = {
        {"a rotate", [this] { run(controller_.rotatePages({0})); }, "024"},
        {"an undo from the app bar", [this] { session_->undo(); }, "01234"},
        {"a refused action",
         [this] {
             auto rendering = renderFirstPage();
             // Still shown while the render runs: the refusal is what takes it away.
             EXPECT_NE(controller_.undoMessage(), 0u);
             EXPECT_FALSE(controller_.ensureIdle());
             // The predicate is dropped before the release, so no later render, here or in the
             // next row, is held again.
             pipeline_.holdRender = {};
             pipeline_.releaseRenders();
             run(std::move(rendering));
         },
         "024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session_->clearDocument();
        messages_.clear();
        addPages(5);
        select({1, 3});
        run(controller_.deletePages(controller_.selectedIndices(), true));
        // Taken before the change because the controller resets its own handle to 0; this copy can
        // still be asked about afterwards.
        const MessageHandle undo = controller_.undoMessage();
        ASSERT_TRUE(messages_.isOpen(undo));
        c.change();
        EXPECT_FALSE(messages_.isOpen(undo));
        EXPECT_EQ(controller_.undoMessage(), 0u);
        EXPECT_EQ(order(), c.order);
    }
}

TEST_F(Grid, UndoMessageLeavingOrAGoneScreenUndoesNothing)
{
    addPages(4);
    run(controller_.deletePages({0}));
    // Dismissing closes the message without running its action, so page 0 stays deleted.
    messages_.dismiss();
    EXPECT_EQ(controller_.undoMessage(), 0u);

    run(controller_.deletePages({0}));
    // The undo message is still open but its screen is gone, so its action does nothing. The two
    // deletes at index 0 took pages 0 and 1, which leaves 23.
    navigator_.shown = false;
    messages_.triggerAction();
    EXPECT_EQ(order(), "23");
}

TEST_F(Grid, DeletingEveryPageAsksToDiscardTheDocument)
{
    addPages(3);
    select({0, 1, 2});
    // Three of three pages are selected, so the delete turns into the discard routine, and neither
    // pages nor selection change.
    run(controller_.deletePages(controller_.selectedIndices(), true));
    EXPECT_EQ(discards_, 1);
    EXPECT_EQ(session_->pageCount(), 3);
    EXPECT_EQ(controller_.selection()->count(), 3);

    session_->clearDocument();
    addPages(1);
    // In a document of one page, deleting that page from its options sheet means deleting every
    // page, so it ends in the same discard routine.
    dialogs_.answers << QStringLiteral("delete");
    run(controller_.pageOptions(idAt(0)));
    EXPECT_EQ(discards_, 2);
    EXPECT_EQ(session_->pageCount(), 1);
    EXPECT_FALSE(messages_.hasCurrent());
}

TEST_F(Grid, SplitFailureStaysAndTheUndoMessageFollowsIt)
{
    addPages(5);
    // Each selected page that renders becomes two. Pages 0 and 4 split and page 2 fails, so 5
    // pages become 7.
    pipeline_.failRender = [](const QString &source, const PageEdits &) { return source == "p2.jpg"; };
    select({0, 2, 4});
    run(controller_.splitSelection());

    EXPECT_EQ(session_->pageCount(), 7);
    EXPECT_FALSE(controller_.selection()->isActive());
    EXPECT_EQ(messages_.currentText(), "1 página não pôde ser dividida.");
    // The undo message waits behind the failure and becomes current once that is dismissed. Its
    // action takes back both splits in one go.
    EXPECT_EQ(messages_.pendingCount(), 1);
    messages_.dismiss();
    EXPECT_EQ(messages_.currentText(), "2 páginas divididas");
    EXPECT_EQ(messages_.currentActionLabel(), "Desfazer");
    messages_.triggerAction();
    EXPECT_EQ(order(), "01234");
}

TEST_F(Grid, SplitOfNothingLeavesTheSelection)
{
    addPages(3);
    // With every render failing nothing is split, so there is nothing to undo: the failure message
    // stands alone and the selection stays.
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    select({1});
    run(controller_.splitSelection());
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{1});
    EXPECT_EQ(controller_.undoMessage(), 0u);
    EXPECT_EQ(messages_.currentText(), "1 página não pôde ser dividida.");
    EXPECT_EQ(messages_.pendingCount(), 0);
}

TEST_F(Grid, PiedadeSessionHasNoSplit)
{
    EXPECT_TRUE(controller_.splitAvailable());
    session_->beginPiedadeSession(form(QStringLiteral("Piedade"), LocationType::piedade));
    addPages(2);
    EXPECT_FALSE(controller_.splitAvailable());
    select({0});
    // Calls the action directly, because the refusal must not depend on a caller having read
    // splitAvailable() first.
    run(controller_.splitSelection());
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{0});
}

TEST_F(Grid, FilterSheetShowsTheFirstSelectedPage)
{
    addPages(5);
    // Gives page 1 a filter of its own, so the sheet's current filter tells which page it was read
    // from.
    ASSERT_TRUE(run(session_->updateEdits(1, session_->pages()[1].edits().copyWith({.filter = ImageFilter::lighten}))));
    // Given as 3 and then 1, but the first page is the one that comes first in the document, so
    // the sheet shows the filter of page 1.
    select({3, 1});
    // While holding is set the sheet stays unanswered, which keeps the task below suspended until
    // answerNext().
    dialogs_.holding = true;
    auto choosing = controller_.filterPages();
    ASSERT_EQ(dialogs_.asked.size(), 1);
    auto *state =
        qobject_cast<BatchFilterSheetState *>(dialogs_.asked[0].contentProperties.value("state").value<QObject *>());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->title(), "Filtro das 2 páginas selecionadas");
    EXPECT_EQ(state->currentFilter(), ImageFilter::lighten);
    // The previews arrive after the sheet has opened; until then previews() is an invalid
    // QVariant.
    ASSERT_TRUE(waitUntil([state] { return state->previews().isValid(); }));
    EXPECT_EQ(state->previews().toMap().size(), 6);

    dialogs_.answerNext(int(ImageFilter::grayscale));
    run(std::move(choosing));
    const QList<DocumentPage> pages = session_->pages();
    EXPECT_EQ(pages[1].edits().filter(), ImageFilter::grayscale);
    EXPECT_EQ(pages[3].edits().filter(), ImageFilter::grayscale);
    EXPECT_EQ(pages[0].edits().filter(), ImageFilter::original);
    EXPECT_EQ(BatchFilterSheetState::titleFor(1), "Filtro da página selecionada");
}

TEST_F(Grid, NothingHappensOnceTheSheetAnswersAGoneScreen)
{
    struct Case
    {
        const char *name;
        QVariant answer;
        bool screenShown;
    };
    const QList<Case> cases = {
        {"dismissed", QVariant(), true},
        {"screen closed meanwhile", int(ImageFilter::enhance), false},
    };
    addPages(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator_.shown = true;
        select({0, 2});
        dialogs_.holding = true;
        // An unchanged history version shows that no edit was recorded, which the filter of a
        // single page could not show alone.
        const int version = session_->historyVersion();
        auto choosing = controller_.filterPages();
        // The screen is marked as gone after the sheet has opened and before it answers, so the
        // check that stops the filter has to come after the wait.
        navigator_.shown = c.screenShown;
        dialogs_.answerNext(c.answer);
        run(std::move(choosing));
        EXPECT_EQ(session_->historyVersion(), version);
        EXPECT_EQ(session_->pages()[0].edits().filter(), ImageFilter::original);
    }
}

TEST_F(Grid, ControllerGoneMidSplitIsSilent)
{
    addPages(3);
    auto controller = std::make_unique<DocumentPagesController>();
    controller->setServices(services());
    controller->selection()->selectOnly({idAt(1)});
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    auto splitting = controller->splitSelection();
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() > 0; }));
    // Destroys the controller while its split is suspended on a held render.
    controller.reset();
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(splitting));
    // The split is carried out by the session and still goes through, so 3 pages become 4. The
    // message is the controller's part and does not appear.
    EXPECT_EQ(session_->pageCount(), 4);
    EXPECT_FALSE(messages_.hasCurrent());
}

TEST_F(Grid, TapsOpenTheEditorOrToggle)
{
    addPages(3);
    controller_.tapPage(1);
    ASSERT_EQ(navigator_.opened.size(), 1);
    const Screen editor = navigator_.opened[0].screen;
    EXPECT_EQ(editor.route, Route::pageEdit);
    EXPECT_EQ(editor.properties.value("initialIndex"), 1);
    EXPECT_EQ(editor.properties.value("mode").value<CropEditMode>(), CropEditMode::Editing);
    // A tap passes no page list, only the index to start at, whereas the crop option below passes
    // the list {2}.
    EXPECT_TRUE(editor.properties.value("pageIndices").isNull());
    navigator_.popWith();

    dialogs_.answers << QStringLiteral("crop");
    auto options = controller_.pageOptions(idAt(2));
    ASSERT_EQ(navigator_.opened.size(), 2);
    EXPECT_EQ(navigator_.opened[1].screen.properties.value("mode").value<CropEditMode>(), CropEditMode::Cropping);
    EXPECT_EQ(navigator_.opened[1].screen.properties.value("pageIndices").value<QList<int>>(), QList<int>{2});
    // Popped before the task is run, so the task has no open editor left to wait for.
    navigator_.popWith();
    run(std::move(options));

    select({0});
    // In selection mode a tap toggles: page 1 joins, then page 0 leaves, so only 1 remains and no
    // third editor opens.
    controller_.tapPage(1);
    controller_.tapPage(0);
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{1});
    EXPECT_EQ(navigator_.opened.size(), 2);
}

TEST_F(Grid, OptionsOfAVanishedPageDoNothing)
{
    addPages(3);
    // The id is taken before page 1 is removed under the open sheet, so the "rotate" answer finds
    // no page. An index would by then point at page 2, which moved into the gap.
    const QString id = idAt(1);
    dialogs_.holding = true;
    auto options = controller_.pageOptions(id);
    ASSERT_TRUE(session_->removePages({1}));
    // Read after the removal, so that only a change made by the sheet's answer could alter it.
    const int version = session_->historyVersion();
    dialogs_.answerNext(QStringLiteral("rotate"));
    run(std::move(options));
    EXPECT_EQ(session_->historyVersion(), version);
    EXPECT_TRUE(navigator_.opened.isEmpty());
}

TEST_F(Grid, BackEndsSelectionBeforeLeaving)
{
    addPages(2);
    select({0});
    // The first back only ends selection mode; the second finds nothing selected and runs the
    // leave routine.
    controller_.goBack();
    EXPECT_FALSE(controller_.selection()->isActive());
    EXPECT_EQ(leaves_, 0);
    controller_.goBack();
    EXPECT_EQ(leaves_, 1);
}

TEST_F(Grid, SelectionFollowsTheDocument)
{
    addPages(4);
    select({1, 3});
    QSignalSpy selectionChanged(controller_.selection(), &PageSelectionController::changed);
    // The order becomes 3012, so the selected pages 1 and 3 now sit at indices 2 and 0. The
    // selected ids are the same, and the selection therefore emits no signal.
    session_->reorderPages(3, 0);
    EXPECT_EQ(selectionChanged.count(), 0);
    EXPECT_EQ(controller_.selectedIndices(), (QList<int>{0, 2}));
    // Puts pages 1 and 3 back at their own indices, so the removal takes exactly the selected
    // pages and selection mode ends.
    session_->undo();
    ASSERT_TRUE(session_->removePages({1, 3}));
    EXPECT_FALSE(controller_.selection()->isActive());
}

TEST_F(Grid, RetryIsOfferedOnlyDuringAGeneration)
{
    EXPECT_FALSE(controller_.readError().isValid());
    // The listener would move the error to the messages and clear it at once, leaving readError()
    // with nothing to report.
    QObject::disconnect(listener_);
    DocumentProviderTestAccess::setUiError(*session_, UiError{QStringLiteral("Sem conexão."), true});
    QVariantMap error = controller_.readError().toMap();
    EXPECT_EQ(error.value("message"), "Sem conexão.");
    // The error was set as retryable, so the false comes from no generation running; the same
    // error reads true once setGenerating(true) is called.
    EXPECT_EQ(error.value("retryable"), false);
    controller_.setGenerating(true);
    EXPECT_EQ(controller_.readError().toMap().value("retryable"), true);
}

TEST(DocumentPagesStrip, ReadsOneDecimalWithAPointAndWarnsAboveTheLimit)
{
    struct Case
    {
        int pages;
        double mb;
        const char *text;
        bool warns;
    };
    // The warning goes by the exact size and not by the rounded text: 9.9 and 9.94 both read ~9.9
    // MB, but only the second warns.
    const QList<Case> cases = {
        {1, 9.9, "1 página(s) • ~9.9 MB", false},
        {3, 9.94, "3 página(s) • ~9.9 MB", true},
        {12, 0.049, "12 página(s) • ~0.0 MB", false},
        {2, 10.26, "2 página(s) • ~10.3 MB", true},
    };
    // The default locale is shared by the whole process, so the old one is kept and put back at
    // the end. Brazilian Portuguese writes a decimal comma, so the point in the expected texts
    // shows that the strip does not follow the locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DocumentPagesController::sizeStripText(c.pages, c.mb), QString::fromUtf8(c.text));
        EXPECT_EQ(DocumentPagesController::sizeWarnsAt(c.mb), c.warns);
    }
    QLocale::setDefault(previous);
}

TEST_F(Grid, ReduceNeedsTwoPages)
{
    EXPECT_FALSE(controller_.canReduce());
    addPages(1);
    EXPECT_FALSE(controller_.canReduce());
    EXPECT_TRUE(controller_.sizeText().startsWith("1 página(s)"));
    // Adds to the page already there, which makes two, the smallest count that can be reduced.
    addPages(1);
    EXPECT_TRUE(controller_.canReduce());
}

} // namespace
} // namespace paginor::test
