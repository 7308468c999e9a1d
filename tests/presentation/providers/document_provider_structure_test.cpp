/*
 * Exercises how a document session changes its list of pages: removing, reordering and moving
 * them, cutting one page into two, and writing a selection to a new PDF. The tests call the
 * session and a scripted pipeline whose renders can be held, failed or given a size, then compare
 * page order, messages, undo depth and change signals. Orders are strings with one digit per page,
 * so a page that was split shows its digit twice. For a busy session, a test keeps a task
 * unfinished, waits for a held render, makes its checks and releases the render before running the
 * task to its end. One test uses the real pipeline on a drawn image.
 */
#include "presentation/providers/session_fixture.h"

#include "infrastructure/services/image/image_pipeline_service.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace paginor::test {
namespace {

// GoogleTest builds a new fixture object for each test, and the helpers below act on the session_
// and pipeline_ it provides.
class Structure : public SessionTest
{
protected:
    // There is no range check, so the index must be below the page count. The id is returned by
    // value and stays usable after the page list changes.
    QString idAt(int index) const { return session_->pages()[index].id(); }

    // Without an error this gives an empty string, so a comparison with an expected text fails
    // instead of dereferencing nothing.
    QString message() const { return session_->uiError() ? session_->uiError()->message : QString(); }

    // Holds the renders of p0.jpg and starts an edit of it: the session is busy until released.
    QCoro::Task<bool> busyWithFirstPage()
    {
        // Matching on the source stalls only the first page; renders of other pages pass.
        pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
        auto edit = session_->updateEditsWith(0, [](const PageEdits &edits) { return edits.rotate(90); });
        // Waits until the render is parked, so the caller meets a session that is already busy.
        // ASSERT cannot stand here because it returns void from a function that returns a task.
        EXPECT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
        return edit;
    }
};

// The corners run top left, top right, bottom right, bottom left. Here both right corners are (1,
// 0) and both left ones (0, 0), so the crop has no height and no area.
const CropQuad kCollapsed(QPointF(0, 0), QPointF(1, 0), QPointF(1, 0), QPointF(0, 0));

// Every case starts again from four pages in the order 0123 and checks the result, order, signals,
// undo depth and page model together, since a call may get one right and another wrong.
TEST_F(Structure, RemovesReordersAndMovesFourPages)
{
    struct Case
    {
        const char *name;
        std::function<bool(DocumentProvider &)> operation;
        QString order;
        // For calls that return nothing this is true, supplied by the wrapper below.
        bool result;
        int notifications;
        // Whether the operation adds one undo step. If so, the loop also undoes it.
        bool recorded;
    };
    // Adapts calls without a return value to the table's signature. Its true says only that the
    // call came back, so order and counts carry the check for those cases.
    const auto always = [](auto call) {
        return [call](DocumentProvider &session) {
            call(session);
            return true;
        };
    };
    // A reorder target is a slot counted before the page is taken out: moving 0 to slot 4 puts it
    // after 3, giving 1230, and slot 9 ends the same way. Moving 1 to slot 2 keeps the order, yet
    // signals once and adds no undo step.
    const std::vector<Case> cases{
        {"remove one", [](DocumentProvider &s) { return s.removePage(1); }, "023", true, 1, true},
        {"remove outside", [](DocumentProvider &s) { return s.removePage(4); }, "0123", false, 0, false},
        {"remove a selection",
         [](DocumentProvider &s) {
             // Index 7 is outside and 1 is given twice, but the call still removes just pages 1
             // and 3, in one undo step with one signal.
             return s.removePages({3, 1, 7, 1});
         },
         "02", true, 1, true},
        {"remove all selected",
         [](DocumentProvider &s) {
             // A selection that covers the whole document is refused entirely rather than in part.
             return s.removePages({0, 1, 2, 3});
         },
         "0123", false, 0, false},
        {"remove none inside",
         [](DocumentProvider &s) {
             return s.removePages({-1, 9});
         },
         "0123", false, 0, false},
        {"first to the end", always([](DocumentProvider &s) { s.reorderPages(0, 4); }), "1230", true, 1, true},
        {"beyond the end", always([](DocumentProvider &s) { s.reorderPages(0, 9); }), "1230", true, 1, true},
        {"last to the front", always([](DocumentProvider &s) { s.reorderPages(3, 0); }), "3012", true, 1, true},
        {"onto the next slot", always([](DocumentProvider &s) { s.reorderPages(1, 2); }), "0123", true, 1, false},
        {"reorder from outside", always([](DocumentProvider &s) { s.reorderPages(4, 0); }), "0123", true, 0, false},
        {"move a block", always([](DocumentProvider &s) {
             // The target counts slots before the move and the block lands in page order, not in
             // the order given: 0 and 1 go in before page 3, which gives 2013.
             s.movePages({1, 0}, 3);
         }),
         "2013", true, 1, true},
        {"move around the target", always([](DocumentProvider &s) {
             // Taking out page 0, which lies before the target, shifts the target down by one.
             // Pages 1 and 2 remain, and 0 and 3 go in before 2, which gives 1032.
             s.movePages({3, 0}, 2);
         }),
         "1032", true, 1, true},
        {"move past the end", always([](DocumentProvider &s) { s.movePages({1}, 99); }), "0231", true, 1, true},
        {"move onto itself", always([](DocumentProvider &s) { s.movePages({2}, 2); }), "0123", true, 0, false},
        {"move nothing inside", always([](DocumentProvider &s) { s.movePages({7}, 0); }), "0123", true, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session_->clearDocument();
        addPages(4);
        // Read after the pages are in, so the later comparison counts only what the operation
        // adds.
        const int depth = DocumentProviderTestAccess::undoDepth(*session_);
        // Created here so that signals from clearing and filling the document are not counted.
        QSignalSpy notified(session_.get(), &DocumentProvider::changed);
        EXPECT_EQ(c.operation(*session_), c.result);
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(notified.count(), c.notifications);
        EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth + (c.recorded ? 1 : 0));
        EXPECT_EQ(session_->pagesModel()->count(), c.order.size());
        if (c.recorded) {
            session_->undo();
            EXPECT_EQ(order(), "0123");
        }
    }
}

// The rotation first puts a step on the history. The last check then shows that removing the only
// page drops the history instead of adding to it.
TEST_F(Structure, RemovingTheOnlyPageClearsTheHistory)
{
    addPages(1);
    run(session_->rotatePages({0}));
    ASSERT_TRUE(session_->canUndo());
    EXPECT_TRUE(session_->removePage(0));
    EXPECT_FALSE(session_->hasPages());
    EXPECT_FALSE(session_->canUndo());
}

// Only page 0 is being rendered, yet calls that name pages 1 and 2 are refused too: pending work
// blocks structure changes for the whole document. Reorder and move return nothing, so the
// unchanged order is their only sign of refusal.
TEST_F(Structure, StructureChangesAndSplitsAreRefusedWhileWorkIsPending)
{
    addPages(3);
    auto edit = busyWithFirstPage();
    EXPECT_FALSE(session_->removePage(1));
    EXPECT_FALSE(session_->removePages({1}));
    session_->reorderPages(2, 0);
    session_->movePages({2}, 0);
    EXPECT_EQ(order(), "012");

    EXPECT_FALSE(run(session_->splitPage(idAt(1), session_->pages()[1].edits(), 0.5)));
    EXPECT_EQ(message(), QStringLiteral("Aguarde o processamento terminar para dividir a página."));
    // Cleared so that the next check sees the message of splitPages and not the one left by
    // splitPage.
    session_->clearUiError();
    EXPECT_EQ(run(session_->splitPages({1, 2})), 0);
    EXPECT_EQ(message(), QStringLiteral("Aguarde o processamento terminar para dividir a página."));
    EXPECT_FALSE(session_->uiError()->retryable);

    // The refused calls must not have disturbed the held edit, which still ends with success.
    pipeline_.releaseRenders();
    EXPECT_TRUE(run(std::move(edit)));
    EXPECT_EQ(session_->pageCount(), 3);
}

// A detected 0.1 is raised to the lower limit of 0.2, while 0.37 passes unchanged. NaN, a failed
// detection and an unknown id all give 0.5 and raise nothing to the caller.
TEST_F(Structure, GutterIsClampedAndFallsBackToTheMiddle)
{
    addPages(4);
    pipeline_.gutters.insert("p0.jpg", 0.1);
    pipeline_.gutters.insert("p1.jpg", 0.37);
    // NaN compares false with any bound, so an ordinary clamp would let it through; the middle is
    // expected instead.
    pipeline_.gutters.insert("p2.jpg", std::nan(""));
    pipeline_.failingGutters.insert("p3.jpg");
    EXPECT_DOUBLE_EQ(run(session_->gutterFor(idAt(0))), 0.2);
    EXPECT_DOUBLE_EQ(run(session_->gutterFor(idAt(1))), 0.37);
    EXPECT_DOUBLE_EQ(run(session_->gutterFor(idAt(2))), 0.5);
    EXPECT_DOUBLE_EQ(run(session_->gutterFor(idAt(3))), 0.5);
    EXPECT_DOUBLE_EQ(run(session_->gutterFor(QStringLiteral("none"))), 0.5);
}

TEST_F(Structure, SplitReplacesThePageByTwoHalvesThatKeepItsEdits)
{
    pipeline_.renderSize = QSize(1000, 800);
    addPages(3);
    // These settings, with the rotation added below, are what both halves must carry over.
    const PageEdits adjusted = session_->pages()[1].edits().copyWith(
        {.filter = ImageFilter::grayscale, .brightness = 12, .contrast = -7, .quality = 66});
    ASSERT_TRUE(run(session_->updateEdits(1, adjusted.rotate(90))));
    // A copy, because the split replaces this page in the session and the checks below still need
    // its old id and paths.
    const DocumentPage page = session_->pages()[1];
    const int depth = DocumentProviderTestAccess::undoDepth(*session_);
    const int renders = pipeline_.renderCalls;

    // Without a crop the whole image is cut; 0.1 is cut at 0.2.
    EXPECT_TRUE(run(session_->splitPage(page.id(), page.edits(), 0.1)));
    EXPECT_FALSE(session_->uiError());
    ASSERT_EQ(session_->pageCount(), 4);
    EXPECT_EQ(order(), "0112");
    EXPECT_EQ(pipeline_.renderCalls, renders + 2);
    // The halves are rendered at the full default limit, not at a smaller preview size.
    EXPECT_EQ(pipeline_.renderSizes.last(), ImagePipelineRepository::defaultMaxSide);
    const DocumentPage left = session_->pages()[1];
    const DocumentPage right = session_->pages()[2];
    // Corners are fractions of the image, so the cut at 0.2 gives one half x from 0 to 0.2 and the
    // other x from 0.2 to 1, both over the full height.
    EXPECT_EQ(left.edits().quad(), CropQuad(QPointF(0, 0), QPointF(0.2, 0), QPointF(0.2, 1), QPointF(0, 1)));
    EXPECT_EQ(right.edits().quad(), CropQuad(QPointF(0.2, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0.2, 1)));
    for (const DocumentPage &half : {left, right}) {
        EXPECT_NE(half.id(), page.id());
        // Both halves keep pointing at the same original; only their crops tell them apart.
        EXPECT_EQ(half.imagePath(), page.imagePath());
        EXPECT_EQ(half.source(), page.source());
        EXPECT_EQ(half.edits().cropMode(), CropMode::custom);
        // The page had no detected corners, so the halves must not invent any.
        EXPECT_FALSE(half.edits().autoQuad());
        EXPECT_EQ(half.edits().rotation(), 90);
        EXPECT_EQ(half.edits().filter(), ImageFilter::grayscale);
        EXPECT_EQ(half.edits().brightness(), 12);
        EXPECT_EQ(half.edits().contrast(), -7);
        EXPECT_EQ(half.edits().quality(), 66);
        // Both sizes of a half come from its own new render, not from the page it was cut from.
        EXPECT_EQ(half.originalSizeBytes(), half.imageBytes()->size());
        EXPECT_EQ(half.currentSizeBytes(), half.imageBytes()->size());
    }
    EXPECT_NE(left.id(), right.id());
    // Taking out one page and putting in two counts as one step, so a single undo brings the old
    // page back under its old id.
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth + 1);
    session_->undo();
    EXPECT_EQ(order(), "012");
    EXPECT_EQ(session_->pages()[1].id(), page.id());
}

TEST_F(Structure, SplitOfACroppedPageCutsTheCropAndItsDetectedCorners)
{
    pipeline_.renderSize = QSize(600, 800);
    const CropQuad detected(QPointF(0.1, 0.1), QPointF(0.9, 0.1), QPointF(0.9, 0.9), QPointF(0.1, 0.9));
    // Must be set before the page is added, so that the page is already in automatic crop mode
    // when it is read below.
    pipeline_.corners.insert("p0.jpg", detected);
    addPages(1);
    const DocumentPage page = session_->pages()[0];
    ASSERT_EQ(page.edits().cropMode(), CropMode::automatic);
    ASSERT_TRUE(run(session_->splitPage(page.id(), page.edits(), 0.5)));
    // The expected halves come from splitAt itself. This checks that the split applies it to both
    // the crop and the detected corners, not how a quadrilateral is cut.
    const auto [left, right] = detected.splitAt(0.5);
    EXPECT_EQ(session_->pages()[0].edits().quad(), left);
    EXPECT_EQ(session_->pages()[0].edits().autoQuad(), left);
    EXPECT_EQ(session_->pages()[1].edits().quad(), right);
    EXPECT_EQ(session_->pages()[1].edits().autoQuad(), right);
}

// A refused split must leave no trace but its message: same page count, same history version and
// no processing left running. None of these errors can be retried as they stand.
TEST_F(Structure, SplitThatCannotBeMadeSaysWhy)
{
    struct Case
    {
        const char *name;
        std::optional<PageEdits> edits; // set on the page before the split
        bool expectOther; // the split expects edits the page no longer has
        QSize rendered;
        QString message;
    };
    const PageEdits collapsed = PageEdits().copyWith({.quad = kCollapsed, .cropMode = CropMode::custom});
    const std::vector<Case> cases{
        {"page changed", std::nullopt, true, QSize(1000, 800),
         "A página mudou antes da divisão. Confira a linha e tente de novo."},
        {"degenerate crop", collapsed, false, QSize(1000, 800),
         "Não foi possível dividir: o recorte da página é inválido. Reajuste o recorte e tente de novo."},
        // Halves of 50 px are still wide enough; of 47 px they are not.
        {"too narrow", std::nullopt, false, QSize(94, 800),
         "Não foi possível dividir: a página ficaria estreita demais."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session_->clearDocument();
        // Must be set before the pages are added. The fake reports this size for every render,
        // whatever the crop, so at a width of 94 a cut at 0.5 means halves of 47 px.
        pipeline_.renderSize = c.rendered;
        addPages(2);
        if (c.edits) {
            ASSERT_TRUE(run(session_->updateEdits(1, *c.edits)));
        }
        const DocumentPage page = session_->pages()[1];
        // The extra rotation makes the expected edits differ from those on the page, as if it had
        // been edited after the caller read it.
        const PageEdits expected = c.expectOther ? page.edits().rotate(90) : page.edits();
        const int version = session_->historyVersion();
        EXPECT_FALSE(run(session_->splitPage(page.id(), expected, 0.5)));
        EXPECT_EQ(message(), c.message);
        EXPECT_FALSE(session_->uiError()->retryable);
        EXPECT_EQ(session_->pageCount(), 2);
        EXPECT_EQ(session_->historyVersion(), version);
        EXPECT_FALSE(session_->isProcessing());
    }

    pipeline_.renderSize = QSize(100, 800);
    session_->clearDocument();
    addPages(1);
    EXPECT_TRUE(run(session_->splitPage(idAt(0), session_->pages()[0].edits(), 0.5)));
}

TEST_F(Structure, SplitWhoseRenderFailsReportsTheError)
{
    pipeline_.renderSize = QSize(1000, 800);
    addPages(1);
    const DocumentPage page = session_->pages()[0];
    // Installed after the page is added, because it fails every render and would also hit any made
    // while adding.
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    EXPECT_FALSE(run(session_->splitPage(page.id(), page.edits(), 0.5)));
    EXPECT_EQ(message(), QStringLiteral("Não foi possível dividir a página: arquivo de imagem inválido."));
    EXPECT_EQ(session_->pageCount(), 1);
    EXPECT_FALSE(session_->isProcessing());
}

// Unlike the refusals with a message, these give only a false or zero result: no error is set and
// no change is signalled.
TEST_F(Structure, PiedadeSessionRefusesSplitsSilently)
{
    pipeline_.renderSize = QSize(1000, 800);
    session_->beginPiedadeSession(form(QStringLiteral("Piedade"), LocationType::piedade));
    addPages(2);
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    EXPECT_FALSE(run(session_->splitPage(idAt(0), session_->pages()[0].edits(), 0.5)));
    EXPECT_EQ(run(session_->splitPages({0, 1})), 0);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_FALSE(session_->uiError());
    EXPECT_EQ(session_->pageCount(), 2);
    run(session_->endPiedadeSession());
    // Ending the session may have signalled, so the count restarts before the unknown id is tried
    // in an ordinary session.
    notified.clear();

    EXPECT_FALSE(run(session_->splitPage(QStringLiteral("none"), PageEdits(), 0.5)));
    EXPECT_EQ(notified.count(), 0);
}

// Pages 0 and 3 can be split, page 1 has a crop without area and the renders of page 2 fail. That
// makes two successes and two failures, and the order 001233.
TEST_F(Structure, SplitRunCountsSuccessesAndFailuresInOneUndoStep)
{
    pipeline_.renderSize = QSize(1000, 800);
    addPages(4);
    ASSERT_TRUE(
        run(session_->updateEdits(1, PageEdits().copyWith({.quad = kCollapsed, .cropMode = CropMode::custom}))));
    pipeline_.gutters.insert("p0.jpg", 0.3);
    pipeline_.failingGutters.insert("p3.jpg");
    pipeline_.failRender = [](const QString &source, const PageEdits &) { return source == "p2.jpg"; };
    const int depth = DocumentProviderTestAccess::undoDepth(*session_);

    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    // Index 9 has no page. It is dropped without counting as a failure, since the message below
    // speaks of two pages.
    auto splitting = session_->splitPages({3, 0, 1, 2, 9});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    // All four selected pages count as rendering from the start, although only the first render of
    // p0 is waiting.
    EXPECT_EQ(session_->renderingPageIds().size(), 4);
    EXPECT_FALSE(session_->canUndo());
    // The predicate goes first, as releasing only opens gates already held. A later render of p0
    // would otherwise be held again and the run could not end.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    EXPECT_EQ(run(std::move(splitting)), 2);
    EXPECT_EQ(order(), "001233");
    EXPECT_EQ(session_->pages()[0].edits().quad()->topRight(), QPointF(0.3, 0));
    // Detection failed on p3: cut in the middle.
    EXPECT_EQ(session_->pages()[4].edits().quad()->topRight(), QPointF(0.5, 0));
    EXPECT_EQ(message(), QStringLiteral("2 páginas não puderam ser divididas."));
    EXPECT_TRUE(session_->renderingPageIds().isEmpty());
    EXPECT_FALSE(session_->isProcessing());
    // However many pages are split, the run adds a single undo step.
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth + 1);

    session_->clearUiError();
    pipeline_.failRender = {};
    // Page 0 now fills slots 0 and 1, so index 2 is p1, whose crop still has no area. One failure
    // takes the singular message.
    EXPECT_EQ(run(session_->splitPages({2})), 0);
    EXPECT_EQ(message(), QStringLiteral("1 página não pôde ser dividida."));
}

// The document is cleared while a split waits for its render. The run must then end with zero,
// without an error and without putting pages back.
TEST_F(Structure, SplitRunStoppedByAResetDropsItsWorkQuietly)
{
    pipeline_.renderSize = QSize(1000, 800);
    addPages(2);
    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    auto splitting = session_->splitPages({0, 1});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    // Started before the reset, so this waiter must also come to an end and not hang on work that
    // was dropped.
    auto waiting = session_->waitPendingRenders();
    session_->clearDocument();
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    EXPECT_EQ(run(std::move(splitting)), 0);
    run(std::move(waiting));
    EXPECT_FALSE(session_->hasPages());
    EXPECT_FALSE(session_->uiError());
    EXPECT_FALSE(session_->isProcessing());
}

TEST_F(Structure, SpreadSplitsAtItsDetectedGutterThroughTheRealPipeline)
{
    // A white spread with a grey fold at 40 % of its width.
    QImage spread(1200, 800, QImage::Format_RGB32);
    spread.fill(Qt::white);
    QPainter painter(&spread);
    // The fold covers x from 474 to 486, so its centre is 480, which is 0.4 of 1200.
    painter.fillRect(QRect(474, 0, 12, 800), QColor(150, 150, 150));
    // The painter is still in scope when the image is saved, so painting is ended explicitly
    // first.
    painter.end();
    const QString path = root_.filePath(QStringLiteral("spread.jpg"));
    ASSERT_TRUE(spread.save(path, "JPEG", 95));

    // Declared before the session that borrows it, so it is destroyed after it.
    ImagePipelineService real(ImagePipelineService::sharedFullSizeQueue());
    DocumentProvider session(real, *generator_, filed(), compression_, *drafts_, *preferences_,
                             CaptureSourceCleaner::none());
    ASSERT_EQ(run(session.addPages({path}, PageSource::pdf)).size(), 1);
    const DocumentPage page = session.pages()[0];
    const double gutter = run(session.gutterFor(page.id()));
    EXPECT_NEAR(gutter, 0.4, 0.01);
    ASSERT_TRUE(run(session.splitPage(page.id(), page.edits(), gutter)));
    ASSERT_EQ(session.pageCount(), 2);
    // A cut at 0.4 of 1200 px gives 480 and 720. The tolerance of 12 px is one percent of the
    // width, matching the 0.01 allowed for the gutter.
    EXPECT_NEAR(session.pages()[0].width(), 480, 12);
    EXPECT_NEAR(session.pages()[1].width(), 720, 12);
    for (const DocumentPage &half : session.pages()) {
        EXPECT_EQ(half.height(), 800);
        // Decodes the bytes to prove that the reported size is that of the actual JPEG.
        const QImage image = QImage::fromData(*half.imageBytes(), "JPEG");
        EXPECT_EQ(image.size(), QSize(half.width(), half.height()));
    }
    // This session is local to the test, so the test itself writes out the draft and then disposes
    // of it.
    run(session.flushDraft());
    session.dispose();
}

TEST_F(Structure, ExtractionWritesTheSelectionAndLeavesTheDocumentAlone)
{
    // The pages go into a real PDF here, so the renders must be decodable; the fake's default
    // bytes are only filler. The reported size below matches this JPEG.
    pipeline_.renderJpeg = makeJpeg(60, 80);
    pipeline_.renderSize = QSize(60, 80);
    addPages(3);

    // Without a form nothing is generated.
    EXPECT_TRUE(run(session_->extractToNewPdf({0, 1}, false)).isEmpty());
    EXPECT_TRUE(session_->generatedPdfPaths().isEmpty());

    session_->setFormData(form());
    // Stores a draft beforehand, so that the later check can show the extraction left it in place.
    ASSERT_TRUE(run(session_->flushDraft()));
    EXPECT_TRUE(run(session_->extractToNewPdf({}, false)).isEmpty());
    const int version = session_->historyVersion();
    const QList<DocumentPage> before = session_->pages();
    // The second 2 and the outside index 8 are dropped, which leaves two pages for the file.
    const QStringList paths = run(session_->extractToNewPdf({2, 0, 2, 8}, false));
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths, session_->generatedPdfPaths());
    EXPECT_EQ(pdfPageSizes(paths[0]).size(), 2u);
    EXPECT_TRUE(QFileInfo(paths[0]).fileName().endsWith(".pdf"));
    EXPECT_EQ(session_->pageCount(), 3);
    EXPECT_EQ(session_->historyVersion(), version);
    EXPECT_FALSE(session_->autoCompressed());
    EXPECT_TRUE(draftStored());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(session_->pages()[i].imageBytes(), before[i].imageBytes());

    // The same name again: a further numbered file.
    const QStringList again = run(session_->extractToNewPdf({1}, false));
    ASSERT_EQ(again.size(), 1);
    EXPECT_NE(again[0], paths[0]);
    EXPECT_EQ(pdfPageSizes(again[0]).size(), 1u);
}

} // namespace
} // namespace paginor::test
