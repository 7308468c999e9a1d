/*
 * Checks where the capture screen's controller sends scanned images and PDFs, and which screen it
 * shows next. Tests script the fake scanner and file chooser, run the controller's task, and then
 * read the pages, the batch's record and the navigator's list of screens. useBatch sets the
 * destination: with null the imports go to the document session, with an active batch they go to
 * the batch. Busy texts and the offer to cancel are watched through the changed signal, since they
 * last just as long as the work.
 */
#include "presentation/pages/scanner/scanner_page_controller.h"

#include "domain/entities/platform_capabilities.h"
#include "presentation/navigation/pending_answer.h"
#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/pages/scanner/capture_batch.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/scanner/capture_actions.h"
#include "support/fake_file_chooser.h"
#include "support/fake_navigator.h"
#include "support/fake_scanner.h"
#include "support/pdf_tools.h"

#include <optional>

namespace paginor::test {
namespace {

// A batch whose imports add `added` documents each; with `holdPdf` a PDF import waits for
// `releasePdf`.
class FakeBatch : public CaptureBatch
{
public:
    bool isActive() const override { return active; }
    int itemCount() const override { return items; }
    // Records what it was given, then raises the count and emits changed before it returns, so a
    // listener sees the new number before the caller gets its result.
    QCoro::Task<int> importCaptured(QStringList paths, PageSource source) override
    {
        captured << paths;
        sources << source;
        items += added;
        emit changed();
        co_return added;
    }
    QCoro::Task<int> importPdf(QString path) override
    {
        pdfs << path;
        if (holdPdf) {
            // Filled before the wait, so a test can take a value in held as the sign that the
            // import has begun and is paused. The count grows after the release.
            held.emplace();
            co_await held->wait();
        }
        items += added;
        emit changed();
        co_return added;
    }
    void releasePdf()
    {
        if (held)
            held->give(QVariant());
    }

    bool active = true;
    int items = 0;
    // Set to 0 to play an import that ends without adding anything.
    int added = 1;
    bool holdPdf = false;
    std::optional<PendingAnswer> held;
    QList<QStringList> captured;
    QList<PageSource> sources;
    QStringList pdfs;
};

// The capture screen's controller on the Linux desktop, over a real session with a fake
// pipeline, the fake image chooser (the desktop scanner back-end) and a PDF chooser.
class Capture : public SessionTest
{
protected:
    Capture()
    {
        // A static flag shared by all tests in the process; cleared here so that an earlier test
        // cannot decide how this one scans.
        CaptureActions::scannerUnavailable = false;
        CapabilitiesContext::offer(CapabilitiesContext::recordOf(PlatformCapabilities::forLinux()));
        useBatch(nullptr);
    }
    // Takes back the capabilities offered in the constructor, which are held outside the fixture
    // and would otherwise last into the next test.
    ~Capture() override { CapabilitiesContext::withdraw(); }

    // Replaces the whole set of services. The constructor calls it with null for document mode,
    // and tests call it again with their own batch, which stays theirs.
    void useBatch(CaptureBatch *batch)
    {
        ScannerPageController::Services services;
        services.document = session_.get();
        services.navigator = &navigator_;
        // The capture actions and the controller share one navigator, so hiding the screen in a
        // test holds for both.
        services.capture.navigator = &navigator_;
        services.capture.messages = &messages_;
        services.capture.scanner = &scanner_;
        services.capture.fileChooser = &chooser_;
        services.batch = batch;
        services.leaveToHome = [this]() -> QCoro::Task<void> {
            ++leaves_;
            co_return;
        };
        controller_.setServices(std::move(services));
    }

    QString threePagePdf() const { return writePdf(root_.path() + QStringLiteral("/three.pdf"), makePdf(3)); }

    // The busy messages the screen showed while the session worked.
    QStringList busyMessagesDuring(QCoro::Task<void> &&task)
    {
        QStringList seen;
        const QMetaObject::Connection watching =
            QObject::connect(&controller_, &ScannerPageController::changed, [this, &seen] {
                // The signal can come several times with the same text, so a message is noted just
                // when it differs from the last one. The result is the order of the texts, not the
                // number of signals.
                if (controller_.busy() && (seen.isEmpty() || seen.last() != controller_.busyMessage()))
                    seen << controller_.busyMessage();
            });
        run(std::move(task));
        // The handler writes to a local list, so it must be cut off before this function returns.
        QObject::disconnect(watching);
        return seen;
    }

    FakeNavigator navigator_;
    TransientMessageQueue messages_;
    FakeScanner scanner_;
    FakeFileChooser chooser_;
    ScannerPageController controller_;
    int leaves_ = 0;
};

TEST_F(Capture, ImportedImagesReplaceTheScreenByTheGridWithTheirCropReviewOnTop)
{
    // One inner list is one use of the chooser: here three images picked together.
    scanner_.answers = {{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}};
    const QStringList busy = busyMessagesDuring(controller_.scan());

    EXPECT_EQ(busy, QStringList{ScannerPageController::kProcessingImage});
    EXPECT_EQ(session_->pageCount(), 3);
    // On the desktop the images come from the chooser, so they are marked as gallery pages and not
    // as scanner pages.
    EXPECT_EQ(session_->pages()[0].source(), PageSource::gallery);
    ASSERT_EQ(navigator_.opened.size(), 2);
    const FakeNavigator::Opened &grid = navigator_.opened[0];
    EXPECT_EQ(grid.kind, FakeNavigator::Kind::replace);
    EXPECT_EQ(grid.screen.route, Route::documentPages);
    // The grid is put in place at once because the editor is pushed over it; closing the editor
    // then leads to the grid and not back to the capture screen.
    EXPECT_TRUE(grid.screen.immediate);
    const FakeNavigator::Opened &editor = navigator_.opened[1];
    EXPECT_EQ(editor.kind, FakeNavigator::Kind::push);
    EXPECT_FALSE(editor.screen.immediate);
    EXPECT_EQ(editor.screen.route, Route::pageEdit);
    EXPECT_EQ(editor.screen.properties.value("initialIndex"), QVariant(0));
    EXPECT_EQ(editor.screen.properties.value("mode").value<CropEditMode>(), CropEditMode::Cropping);
    EXPECT_EQ(editor.screen.properties.value("pageIndices").value<QList<int>>(), QList<int>({0, 1, 2}));
}

TEST_F(Capture, APdfImportOpensTheGridAloneAndShowsItsProgressMeanwhile)
{
    chooser_.picks = {{threePagePdf()}};
    const QStringList busy = busyMessagesDuring(controller_.pdf());

    // The import reports two passes over the three pages, first reading and then importing, which
    // makes six different texts.
    EXPECT_EQ(busy,
              (QStringList{"Lendo o PDF (página 1 de 3)", "Lendo o PDF (página 2 de 3)", "Lendo o PDF (página 3 de 3)",
                           "Importando PDF (página 1 de 3)", "Importando PDF (página 2 de 3)",
                           "Importando PDF (página 3 de 3)"}));
    EXPECT_FALSE(controller_.importingPdf());
    EXPECT_EQ(controller_.busyMessage(), ScannerPageController::kProcessingImage);
    EXPECT_EQ(session_->pageCount(), 3);
    // Unlike images, PDF pages get no crop review: the grid is opened alone and so is not marked
    // immediate.
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.opened[0].kind, FakeNavigator::Kind::replace);
    EXPECT_EQ(navigator_.opened[0].screen.route, Route::documentPages);
    EXPECT_FALSE(navigator_.opened[0].screen.immediate);
}

TEST_F(Capture, ACancelledPdfImportKeepsTheScreenAndTheDocument)
{
    // A page from before the import, to show that cancelling takes away nothing the document
    // already had.
    addPages(1);
    chooser_.picks = {{threePagePdf()}};
    QList<bool> offered;
    const QMetaObject::Connection watching =
        QObject::connect(&controller_, &ScannerPageController::changed, [this, &offered] {
            offered << controller_.offersCancel();
            // Cancels from inside the signal while the PDF is still being read, the first of the
            // two passes. Waiting for the task to end would be too late.
            if (controller_.canCancel() && controller_.busyMessage().startsWith(QStringLiteral("Lendo o PDF")))
                controller_.cancelImport();
        });
    run(controller_.pdf());
    QObject::disconnect(watching);

    EXPECT_TRUE(offered.contains(true));
    EXPECT_FALSE(controller_.offersCancel());
    EXPECT_EQ(session_->pageCount(), 1);
    // A cancel by the user is not reported as an error.
    EXPECT_FALSE(session_->uiError());
    EXPECT_TRUE(navigator_.opened.isEmpty());

    // Images are not offered a cancel.
    offered.clear();
    scanner_.answers = {{QStringLiteral("a.jpg")}};
    const QMetaObject::Connection imaging = QObject::connect(
        &controller_, &ScannerPageController::changed, [this, &offered] { offered << controller_.offersCancel(); });
    run(controller_.scan());
    QObject::disconnect(imaging);
    EXPECT_FALSE(offered.contains(true));
}

// Choosers without a scripted answer return as cancelled. The three ways to end without pages
// differ in one point: just the unreadable PDF leaves an error in the session. In all of them the
// navigator opens nothing.
TEST_F(Capture, NothingAddedOrScreenGoneLeavesEverythingAsItWas)
{
    // Cancelled choosers.
    run(controller_.scan());
    run(controller_.pdf());
    // A PDF that cannot be read: the session's error, no page, the screen stays.
    chooser_.picks = {{root_.path() + QStringLiteral("/missing.pdf")}};
    run(controller_.pdf());
    EXPECT_TRUE(session_->uiError());
    EXPECT_FALSE(controller_.importingPdf());
    EXPECT_TRUE(navigator_.opened.isEmpty());

    // Closed while the chooser was open: the images are not imported.
    scanner_.answers = {{QStringLiteral("a.jpg")}};
    // Runs while the chooser is open, so the image is picked but the screen is gone when the
    // answer arrives.
    scanner_.during = [this] { navigator_.shown = false; };
    run(controller_.scan());
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_TRUE(navigator_.opened.isEmpty());
}

// Scanning is emphasised as long as nothing has been added. After that the extra button leads on,
// with the count in its label: "Ver páginas (3)" for a document, "Revisar (2)" for a batch.
TEST_F(Capture, ChoicesFollowTheDocumentOrTheBatch)
{
    EXPECT_FALSE(controller_.batchMode());
    EXPECT_EQ(controller_.title(), QStringLiteral("Escolha como adicionar as páginas"));
    EXPECT_EQ(controller_.subtitle(), QStringLiteral("Depois você pode revisar, reordenar e editar cada página."));
    EXPECT_TRUE(controller_.emphasiseScan());
    EXPECT_EQ(controller_.extraLabel(), QString());

    QSignalSpy changed(&controller_, &ScannerPageController::changed);
    addPages(3);
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(controller_.emphasiseScan());
    EXPECT_EQ(controller_.extraLabel(), QStringLiteral("Ver páginas (3)"));
    EXPECT_EQ(controller_.extraIcon(), QStringLiteral("grid_view"));
    controller_.openExtra();
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.opened[0].screen.route, Route::documentPages);

    // Emptied so that the missing extra label below comes from the batch without items and not
    // from leftover pages.
    session_->clearDocument();
    FakeBatch batch;
    useBatch(&batch);
    EXPECT_TRUE(controller_.batchMode());
    EXPECT_EQ(controller_.title(), QStringLiteral("Escolha como adicionar os documentos"));
    EXPECT_EQ(controller_.subtitle(), QStringLiteral("Cada página vira um arquivo. Depois você confere os dados."));
    EXPECT_TRUE(controller_.emphasiseScan());
    EXPECT_EQ(controller_.extraLabel(), QString());
    batch.items = 2;
    // The count was set directly on the fake, so the signal is what tells the controller about it.
    emit batch.changed();
    EXPECT_FALSE(controller_.emphasiseScan());
    EXPECT_EQ(controller_.extraLabel(), QStringLiteral("Revisar (2)"));
    EXPECT_EQ(controller_.extraIcon(), QStringLiteral("checklist"));

    // A batch without a session is no batch.
    batch.active = false;
    EXPECT_FALSE(controller_.batchMode());
    EXPECT_EQ(controller_.extraLabel(), QString());
}

TEST_F(Capture, BatchImportsReplaceByTheReviewOrPopBackToIt)
{
    FakeBatch batch;
    useBatch(&batch);
    // Two uses of the scanner: the first scan takes a and b, the second takes c.
    scanner_.answers = {{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {QStringLiteral("c.jpg")}};
    run(controller_.scan());
    EXPECT_EQ(batch.captured, QList<QStringList>({{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}}));
    EXPECT_EQ(batch.sources, QList<PageSource>({PageSource::gallery}));
    // The images went to the batch alone; the document session got none of them.
    EXPECT_EQ(session_->pageCount(), 0);
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.opened[0].kind, FakeNavigator::Kind::replace);
    EXPECT_EQ(navigator_.opened[0].screen.route, Route::piedadeReview);

    // Opened from the review: back to it, no second review.
    controller_.setFromPiedadeReview(true);
    run(controller_.scan());
    // Still the one screen from the first scan. Opening another review would put a second one over
    // the one that is already there.
    EXPECT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.popped.size(), 1);

    // A PDF goes to the batch too, with its own busy text; nothing added moves nowhere.
    batch.holdPdf = true;
    batch.added = 0;
    chooser_.picks = {{QStringLiteral("/docs/lote.pdf")}};
    auto importing = controller_.pdf();
    // Waits until the fake import is paused, so that the busy state can be read while it lasts.
    EXPECT_TRUE(waitUntil([&batch] { return batch.held.has_value(); }));
    EXPECT_TRUE(controller_.importingPdf());
    EXPECT_EQ(controller_.busyMessage(), ScannerPageController::kImportingPdf);
    batch.releasePdf();
    run(std::move(importing));
    EXPECT_EQ(batch.pdfs, QStringList{QStringLiteral("/docs/lote.pdf")});
    EXPECT_FALSE(controller_.importingPdf());
    // The same counts as before the PDF: an import that adds nothing neither opens nor closes a
    // screen.
    EXPECT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.popped.size(), 1);
}

// Coming from the review, going back pops, since the batch remains there, but does nothing while
// work is running. Otherwise pages, running work or an active batch call for the leave routine,
// and an untouched screen just pops.
TEST_F(Capture, BackClosesOnlyWhenNothingWouldBeLost)
{
    enum class Expect { pop, leave, nothing };
    struct Case
    {
        const char *name;
        bool fromReview;
        bool batchActive;
        bool pages;
        bool busy;
        Expect expect;
    };
    const Case cases[] = {
        {"fresh document", false, false, false, false, Expect::pop},
        {"document with pages", false, false, true, false, Expect::leave},
        {"document busy", false, false, false, true, Expect::leave},
        {"batch from the form", false, true, false, false, Expect::leave},
        {"back to the review", true, true, true, false, Expect::pop},
        {"back to the review while busy", true, true, false, true, Expect::nothing},
        {"from the review, session gone", true, false, false, false, Expect::pop},
    };
    for (const Case &c : cases) {
        session_->clearDocument();
        FakeBatch batch;
        // The batch is handed over even when inactive, and then counts as none: the "fresh
        // document" row pops like a screen without a batch.
        batch.active = c.batchActive;
        useBatch(&batch);
        controller_.setFromPiedadeReview(c.fromReview);
        if (c.pages)
            addPages(1);
        std::optional<QCoro::Task<QList<int>>> working;
        if (c.busy) {
            // Busy is made real by holding the render of an added page. The wait makes sure that
            // the work has reached the render before goBack is called.
            pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
            working.emplace(session_->addPages({QStringLiteral("held.jpg")}, PageSource::gallery));
            ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; })) << c.name;
            ASSERT_TRUE(controller_.busy()) << c.name;
        }
        // Cleared after the set-up, so that the counts below come from this one goBack.
        navigator_.popped.clear();
        leaves_ = 0;

        controller_.goBack();
        EXPECT_EQ(navigator_.popped.size(), c.expect == Expect::pop ? 1 : 0) << c.name;
        EXPECT_EQ(leaves_, c.expect == Expect::leave ? 1 : 0) << c.name;

        if (working) {
            // The hold is lifted before the release, so that a render asked for afterwards is not
            // held in turn. The task must finish here, before the next case clears the document.
            pipeline_.holdRender = nullptr;
            pipeline_.releaseRenders();
            run(std::move(*working));
        }
    }
}

} // namespace
} // namespace paginor::test
