/*
 * Runs the session's page edits against a fake image pipeline and checks what each one leaves
 * behind: the page's edits and bytes, the undo history, the error shown and the number of renders.
 * Each test first imports pages whose sources are named p0.jpg, p1.jpg and so on. Importing
 * renders too, so the fail and hold hooks are set only after the pages are in, and render counts
 * are compared with a value read just before the call under test. Work that must stay unfinished
 * for a while is parked by the hold hook and let go with releaseRenders.
 */
#include "presentation/providers/session_fixture.h"

namespace paginor::test {
namespace {

using Edits = SessionTest;

// Serves both as a fail hook and as a hold hook, since both take the source and the edits and
// answer with a bool.
const auto always = [](const QString &, const PageEdits &) { return true; };

PageEdits rotated(const PageEdits &edits)
{
    return edits.rotate(90);
}

TEST_F(Edits, SingleEditRendersStoresAndRecords)
{
    addPages(2);
    // A copy, not a reference: it keeps the old buffer alive. Were that buffer freed, the new
    // render could be placed at the same address and the pointer comparison below would prove
    // nothing.
    const DocumentPage before = session_->pages()[1];
    const int versionBefore = session_->historyVersion();
    EXPECT_TRUE(run(session_->updateEditsWith(1, rotated)));
    const DocumentPage after = session_->pages()[1];
    EXPECT_EQ(after.id(), before.id());
    EXPECT_EQ(after.edits().rotation(), 90);
    EXPECT_NE(after.imageBytes()->constData(), before.imageBytes()->constData());
    EXPECT_EQ(after.currentSizeBytes(), after.imageBytes()->size());
    EXPECT_EQ(session_->historyVersion(), versionBefore + 1);
    EXPECT_TRUE(session_->canUndo());

    // The same edits again: rendered anew, no undo step.
    const int renders = pipeline_.renderCalls;
    EXPECT_TRUE(run(session_->updateEdits(1, after.edits())));
    EXPECT_EQ(pipeline_.renderCalls, renders + 1);
    EXPECT_EQ(session_->historyVersion(), versionBefore + 1);
    // Pages are rendered at the pipeline's default limit, unlike the previews further down, which
    // ask for 1600.
    EXPECT_EQ(pipeline_.renderSizes.last(), ImagePipelineRepository::defaultMaxSide);
}

TEST_F(Edits, FailedSingleEditKeepsThePageAndReports)
{
    addPages(1);
    const DocumentPage before = session_->pages()[0];
    pipeline_.failRender = always;
    EXPECT_FALSE(run(session_->updateEditsWith(0, rotated)));
    EXPECT_EQ(session_->pages()[0].edits(), before.edits());
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("Não foi possível aplicar a edição: arquivo de imagem inválido."));
    // The failed edit left no step, and the import of the first page into an empty document is no
    // step either, so there is nothing to undo.
    EXPECT_FALSE(session_->canUndo());
}

TEST_F(Edits, BulkFailuresAreCountedOnlyForPagesThatStillExist)
{
    struct Case
    {
        QStringList failing;
        int succeeded;
        QString message;
    };
    for (const Case &c :
         {Case{{"p0.jpg", "p2.jpg"}, 1, QStringLiteral("2 páginas não puderam ser processadas.")},
          Case{{"p1.jpg"}, 2, QStringLiteral("1 página não pôde ser processada.")}, Case{{}, 3, QString()}}) {
        session_->clearDocument();
        // The hook of the previous case must go before the pages are added, or their import would
        // fail with it.
        pipeline_.failRender = {};
        addPages(3);
        const QStringList failing = c.failing;
        pipeline_.failRender = [failing](const QString &source, const PageEdits &) { return failing.contains(source); };
        QSignalSpy notified(session_.get(), &DocumentProvider::changed);
        // Index 7 names no page of the three and counts neither as done nor as failed. In the
        // first case p0 and p2 fail, so one page succeeds and the message speaks of two, not
        // three.
        EXPECT_EQ(run(session_->rotatePages({2, 0, 1, 7})), c.succeeded);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(session_->uiError());
        } else {
            ASSERT_TRUE(session_->uiError());
            EXPECT_EQ(session_->uiError()->message, c.message);
            EXPECT_FALSE(session_->uiError()->retryable);
        }
        // Only a lower bound, one more than the number of pages, so that extra notifications do
        // not break the test.
        EXPECT_GE(notified.count(), 1 + 3);
    }
}

TEST_F(Edits, PageRemovedWhileABulkRunWaitsIsNeitherCounted)
{
    addPages(3);
    // Only the first page's render is parked, which leaves the run waiting while the document
    // changes under it.
    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    auto rotation = session_->rotatePages({0, 1, 2});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    DocumentProviderTestAccess::removePage(*session_, 2);
    pipeline_.releaseRenders();
    // Three pages were asked for and the last one vanished on the way: two are counted, and the
    // missing one is not reported as a failure.
    EXPECT_EQ(run(std::move(rotation)), 2);
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Edits, BulkFilterAlreadySetRendersNothingYetCountsAndIsRemembered)
{
    addPages(2);
    const int renders = pipeline_.renderCalls;
    const int version = session_->historyVersion();
    // Both pages already have this filter. They count as done although nothing is rendered or
    // recorded, so the result is the number of pages that now carry the filter, not the number
    // changed.
    EXPECT_EQ(run(session_->applyFilterToPages({0, 1}, ImageFilter::original)), 2);
    EXPECT_EQ(pipeline_.renderCalls, renders);
    EXPECT_EQ(session_->historyVersion(), version);
    EXPECT_FALSE(session_->canUndo());

    // The run above used the same filter. Storing a different one first makes sure that the value
    // read below was written by the next call, even though that call changes no page.
    run(preferences_->save(preference::lastFilter, ImageFilter::enhance));
    EXPECT_EQ(run(session_->applyFilterToPages({1}, ImageFilter::original)), 1);
    EXPECT_EQ(run(preferences_->get(preference::lastFilter)), ImageFilter::original);
}

TEST_F(Edits, BulkRunRecordsOneStepAndIsRefusedWhilePagesRender)
{
    addPages(3);
    EXPECT_EQ(run(session_->rotatePages({0, 1, 2})), 3);
    // One run is one step, however many pages it touches: three rotations are taken back by a
    // single undo.
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 1);

    pipeline_.holdRender = always;
    // With three pages, 9 is no valid current index. It decides only which page goes first, so the
    // run must not be refused for it.
    auto held = session_->applyFilterToAll(ImageFilter::enhance, 9);
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    // While the first run has a page rendering, other bulk edits are turned away at once with a
    // count of 0; they are not queued.
    EXPECT_EQ(run(session_->rotatePages({0})), 0);
    EXPECT_EQ(run(session_->applyFilterToPages({0}, ImageFilter::lighten)), 0);
    // Cleared before the release, or the renders of the remaining pages would be held in turn and
    // the run would never finish.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    // The current index lay outside the list: every page ran all the same.
    EXPECT_EQ(run(std::move(held)), 3);
    // One step for the rotation and one for the filter; the two refused calls added none.
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
    for (const DocumentPage &page : session_->pages())
        EXPECT_EQ(page.edits().filter(), ImageFilter::enhance);
}

TEST_F(Edits, FilterForAllStartsWithTheCurrentPageAndTellsTheEditor)
{
    addPages(3);
    QStringList order;
    QStringList told;
    // Used as a probe here: it notes the order of the renders and returns false, so none is held.
    pipeline_.holdRender = [&order](const QString &source, const PageEdits &) {
        order.append(source);
        return false;
    };
    const int count =
        run(session_->applyFilterToAll(ImageFilter::noShadow, 1, [&told](const QString &id, const PageEdits &old) {
            // The callback gets the edits from before the change, hence the old filter.
            told.append(id);
            EXPECT_EQ(old.filter(), ImageFilter::original);
        }));
    EXPECT_EQ(count, 3);
    // The current page, index 1, is rendered first, then the others in document order.
    EXPECT_EQ(order, QStringList({"p1.jpg", "p0.jpg", "p2.jpg"}));
    EXPECT_EQ(told.first(), session_->pages()[1].id());
    EXPECT_EQ(run(preferences_->get(preference::lastFilter)), ImageFilter::noShadow);
}

TEST_F(Edits, CompressionWorksOnlyInsideItsRangeAndAlwaysRenders)
{
    addPages(2);
    for (const int quality : {30, 100}) {
        const int renders = pipeline_.renderCalls;
        // Index 5 is skipped, so each pass renders two pages, and 30 and 100 are both stored
        // unchanged.
        run(session_->compressPages({1, 5, 0}, quality));
        EXPECT_EQ(pipeline_.renderCalls, renders + 2);
        for (const DocumentPage &page : session_->pages())
            EXPECT_EQ(page.edits().quality(), quality);
    }
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
    const int renders = pipeline_.renderCalls;
    // The quality is already 100. Unlike a filter that is already set, compression renders the
    // pages again, but equal edits still add no undo step.
    run(session_->compressPages({0, 1}, 100));
    EXPECT_EQ(pipeline_.renderCalls, renders + 2);
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), 2);
}

TEST_F(Edits, ReplacedPageKeepsItsIdAndIsUndoable)
{
    addPages(2);
    const DocumentPage before = session_->pages()[0];
    EXPECT_TRUE(run(session_->replacePage(0, QStringLiteral("new.jpg"), PageSource::camera)));
    const DocumentPage after = session_->pages()[0];
    EXPECT_EQ(after.id(), before.id());
    // The page points to the session's own stored image; the fake pipeline maps that path back to
    // the file it was taken from.
    EXPECT_EQ(pipeline_.sourceOf(after.imagePath()), QStringLiteral("new.jpg"));
    EXPECT_EQ(after.source(), PageSource::camera);
    session_->undo();
    // Undo brings the old image path back, so the replaced page's original has to stay usable for
    // as long as the history can return to it.
    EXPECT_EQ(session_->pages()[0].imagePath(), before.imagePath());

    pipeline_.failingIngests.insert(QStringLiteral("bad.jpg"));
    EXPECT_FALSE(run(session_->replacePage(0, QStringLiteral("bad.jpg"), PageSource::camera)));
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("Não foi possível substituir a página: arquivo de imagem inválido."));
    // The document has two pages, so index 2 is just past the end and is refused.
    EXPECT_FALSE(run(session_->replacePage(2, QStringLiteral("x.jpg"), PageSource::camera)));
}

TEST_F(Edits, PreviewsAskForTheirSizesAndEdits)
{
    addPages(1);
    // Every value set here differs from what at least one preview should ask for or has to be
    // carried over, so a forgotten reset or a lost edit shows up below.
    run(session_->updateEdits(0,
                              session_->pages()[0].edits().copyWith({.cropMode = CropMode::custom,
                                                                     .rotation = 90,
                                                                     .filter = ImageFilter::blackWhite,
                                                                     .brightness = 20,
                                                                     .contrast = -10,
                                                                     .quality = 70})));
    QList<PageEdits> asked;
    pipeline_.holdRender = [&asked](const QString &, const PageEdits &edits) {
        asked.append(edits);
        return false;
    };
    ASSERT_TRUE(run(session_->comparisonOriginal(0)));
    EXPECT_EQ(pipeline_.renderSizes.last(), 1600);
    // Only the filter, brightness and contrast go back to neutral. Crop, rotation and quality
    // stay, so both sides of the comparison show the same part of the page.
    EXPECT_EQ(asked.last(),
              session_->pages()[0].edits().copyWith({.filter = ImageFilter::original, .brightness = 0, .contrast = 0}));
    ASSERT_TRUE(run(session_->cropSourcePreview(0, 90)));
    EXPECT_EQ(pipeline_.renderSizes.last(), 1600);
    EXPECT_EQ(asked.last().cropMode(), CropMode::full);
    // The extra quarter turn is added to the page's own rotation: 90 + 90 gives 180.
    EXPECT_EQ(asked.last().rotation(), 180);
    // The crop source has a quality of its own and does not take over the page's 70.
    EXPECT_EQ(asked.last().quality(), 85);
    EXPECT_EQ(asked.last().filter(), ImageFilter::original);
    const auto previews = run(session_->filterPreviewsFor(0));
    ASSERT_TRUE(previews);
    EXPECT_EQ(previews->size(), 6);

    // With one page, 1, -1 and 3 are all out of range. Each call gives an empty result and leaves
    // no error behind.
    EXPECT_FALSE(run(session_->filterPreviewsFor(1)));
    EXPECT_FALSE(run(session_->comparisonOriginal(-1)));
    EXPECT_FALSE(run(session_->cropSourcePreview(3)));
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Edits, OnlyTheCropPreviewReportsItsFailure)
{
    addPages(1);
    pipeline_.failRender = always;
    EXPECT_FALSE(run(session_->comparisonOriginal(0)));
    // A failed comparison is visible only in its empty result; the crop preview below also sets an
    // error and notifies once.
    EXPECT_FALSE(session_->uiError());
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    EXPECT_FALSE(run(session_->cropSourcePreview(0)));
    EXPECT_EQ(notified.count(), 1);
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("Não foi possível abrir o recorte: arquivo de imagem inválido."));
}

} // namespace
} // namespace paginor::test
