/*
 * Covers how pages get into an open document from the grid: by gallery, scanner or PDF, with the
 * crop review that follows photos and the sheet shown afterwards. The fixture puts the controller
 * over the base class's session and feeds it scripted picks, while the fake navigator and dialog
 * presenter record what it opens. A case sets the picks, runs an addition to its end, then
 * compares page order, selection, reviews and sheets. The host capabilities and the scanner flag
 * are static state, so the fixture sets them when built and clears them when destroyed.
 */
#include "presentation/pages/page_grid/document_pages_controller.h"

#include "domain/entities/platform_capabilities.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/pages/add_pages_sheets.h"
#include "presentation/widgets/scanner/capture_actions.h"
#include "support/fake_file_chooser.h"
#include "support/fake_image_picker.h"
#include "support/fake_navigator.h"
#include "support/fake_scanner.h"
#include "support/pdf_tools.h"
#include "support/recording_dialog_presenter.h"

namespace paginor::test {
namespace {

const QUrl kRowsSheet(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/SheetOptionRows.qml"));

// Reads the label of each row map in row order, so a sheet's options compare as plain strings. A
// row without a label gives an empty string and is not skipped.
QStringList labelsOf(const QVariantList &rows)
{
    QStringList labels;
    for (const QVariant &row : rows)
        labels << row.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

// Adding pages from the grid over a real session, with the host's capture back-ends faked.
class Adding : public SessionTest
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

    Adding()
    {
        // The flag is static and outlives a test, so a value left by an earlier case would leak
        // into this one.
        CaptureActions::scannerUnavailable = false;
        onHost(PlatformCapabilities::forAndroid());
        controller_.setServices(services());
        CaptureContext context;
        context.navigator = &navigator_;
        context.messages = &messages_;
        context.scanner = &scanner_;
        context.fileChooser = &chooser_;
        context.imagePicker = &picker_;
        controller_.setCaptureContext(context);
    }
    ~Adding() override
    {
        CapabilitiesContext::withdraw();
        CaptureActions::scannerUnavailable = false;
    }

    // May be called again during a test: the scan cases switch hosts this way, after the
    // constructor has offered Android.
    static void onHost(const PlatformCapabilities &capabilities)
    {
        CapabilitiesContext::offer(CapabilitiesContext::recordOf(capabilities));
    }

    void select(const QList<int> &indices)
    {
        // The selection holds page ids, so positions are translated at the time of the call. Each
        // index must lie within the session's current pages.
        QStringList ids;
        for (int index : indices)
            ids << session_->pages()[index].id();
        controller_.selection()->selectOnly(ids);
    }

    // Runs an addition to its end, closing the crop review it opens; answers the page
    // positions the review was opened on (empty when none opened). The navigator opens
    // nothing else.
    QList<int> runClosingReview(QCoro::Task<void> &&adding)
    {
        QList<int> reviewed;
        // Either outcome ends the wait: a review waiting to be closed, or a task that finished
        // without one. Waiting for a review alone would stall on additions that open none.
        waitUntil([&] { return !navigator_.pending.isEmpty() || adding.isReady(); });
        // The task runs from its call: a review it opened is waiting to be closed.
        if (!navigator_.pending.isEmpty()) {
            // The newest entry is the one wanted, because opened keeps growing when a test runs
            // several additions.
            const Screen editor = navigator_.opened.last().screen;
            EXPECT_EQ(editor.route, Route::pageEdit);
            EXPECT_EQ(editor.properties.value("mode").value<CropEditMode>(), CropEditMode::Cropping);
            reviewed = editor.properties.value("pageIndices").value<QList<int>>();
            // The editor has to start on the first page under review. With an empty list the
            // expected value is -1, which a missing initialIndex, read as 0, does not match.
            EXPECT_EQ(editor.properties.value("initialIndex").toInt(), reviewed.value(0, -1));
            // The addition is suspended on this screen, so it has to be closed before run() can
            // bring the task to its end.
            navigator_.popWith();
        }
        run(std::move(adding));
        return reviewed;
    }

    // The heading of the after-add sheet, or empty when none opened since `from`.
    QString addedSheetHeading(qsizetype from = 0) const
    {
        // Requests without a heading are passed over. A caller that gives the size of asked from
        // before its addition as `from` leaves out the sheets of earlier ones.
        for (qsizetype i = from; i < dialogs_.asked.size(); ++i) {
            const QString heading = dialogs_.asked[i].contentProperties.value("heading").toString();
            if (!heading.isEmpty())
                return heading;
        }
        return {};
    }

    QString writePdf(int pages) const
    {
        // The namespace is spelled out because this member hides the free function of the same
        // name. Each call uses the same path, so a test can count on only one such file.
        return test::writePdf(root_.path() + QStringLiteral("/import.pdf"), makePdf(pages));
    }

    // The fakes come before controller_, which is given pointers to them; destruction runs in
    // reverse, so the controller goes first.
    FakeNavigator navigator_;
    RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    FakeScanner scanner_;
    FakeFileChooser chooser_;
    FakeImagePicker picker_;
    DocumentPagesController controller_;
};

TEST_F(Adding, AfterTheOneSelectedPageAndThenAfterTheNewest)
{
    // Pages 0 to 4 with page 2 selected: p5 and p6 go in behind it at indices 3 and 4, giving
    // 0125634. The selection then moves to index 4, the newest page, so the next pick lands at
    // index 5, between 6 and 3.
    addPages(5);
    select({2});
    picker_.picks = {{"p5.jpg", "p6.jpg"}, {"p7.jpg"}};

    EXPECT_EQ(runClosingReview(controller_.addPages().importFromGallery()), (QList<int>{3, 4}));
    EXPECT_EQ(order(), "0125634");
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{4});
    EXPECT_EQ(addedSheetHeading(), "2 página(s) capturada(s)");

    // Remembers how many sheets were asked for so far, so that the last check reads the heading of
    // the second addition.
    const qsizetype sheets = dialogs_.asked.size();
    EXPECT_EQ(runClosingReview(controller_.addPages().importFromGallery()), QList<int>{5});
    EXPECT_EQ(order(), "01256734");
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{5});
    EXPECT_EQ(addedSheetHeading(sheets), "1 página(s) capturada(s)");
}

TEST_F(Adding, WithoutASingleSelectionPagesGoToTheEnd)
{
    struct Case
    {
        const char *name;
        QList<int> selected;
    };
    // Only a selection of exactly one page sets the insert point. With pages 0 and 2 selected, or
    // none, p3 and p4 follow the last page at indices 3 and 4.
    for (const Case &c : {Case{"two selected", {0, 2}}, Case{"none selected", {}}}) {
        SCOPED_TRACE(c.name);
        session_->clearDocument();
        addPages(3);
        select(c.selected);
        picker_.picks = {{"p3.jpg", "p4.jpg"}};
        EXPECT_EQ(runClosingReview(controller_.addPages().importFromGallery()), (QList<int>{3, 4}));
        EXPECT_EQ(order(), "01234");
        // A selection of two stays on its pages and does not move to the new ones, unlike a single
        // selected page.
        EXPECT_EQ(controller_.selectedIndices(), c.selected);
        EXPECT_EQ(controller_.selection()->isActive(), !c.selected.isEmpty());
    }
}

TEST_F(Adding, ScanReviewsOnlyThePhotosItAddedAndShowsNoSheet)
{
    struct Case
    {
        const char *name;
        PlatformCapabilities host;
        QStringList unreadable;
        // Page positions the crop review should open on; empty when no review is expected.
        QList<int> reviewed;
        QString order;
    };
    const QList<Case> cases = {
        // Image files count as gallery photos: the two that could be read are reviewed.
        {"image import, one unreadable", PlatformCapabilities::forMacos(), {"p2.jpg"}, {1, 2}, "013"},
        // The document scanner crops its pages itself.
        {"document scanner", PlatformCapabilities::forAndroid(), {}, {}, "0123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        session_->clearDocument();
        dialogs_.asked.clear();
        addPages(1);
        onHost(c.host);
        // In the macOS row p2.jpg fails, so only p1 and p3 join page 0. They take indices 1 and 2,
        // which is why the review gets {1, 2} while the order reads 013.
        pipeline_.failingIngests = QSet<QString>(c.unreadable.cbegin(), c.unreadable.cend());
        scanner_.answers = {{"p1.jpg", "p2.jpg", "p3.jpg"}};
        EXPECT_EQ(runClosingReview(controller_.addPages().scan()), c.reviewed);
        EXPECT_EQ(order(), c.order);
        EXPECT_TRUE(dialogs_.asked.isEmpty());
        // The rows share one session and pipeline, so a leftover failure or error would carry into
        // the next row.
        pipeline_.failingIngests.clear();
        session_->clearUiError();
    }
}

TEST_F(Adding, PdfPagesGetTheSheetAndNoReview)
{
    onHost(PlatformCapabilities::forLinux());
    addPages(2);
    select({0});
    // Twelve PDF pages behind page 0 fill indices 1 to 12 and push the old page 1 to index 13,
    // which makes 14. The selection ends on 12, the last imported page.
    chooser_.picks = {{writePdf(12)}};
    // "Adicionar mais foto" opens the add-pages sheet again, which is then dismissed.
    dialogs_.answers = {QStringLiteral("more")};

    EXPECT_TRUE(runClosingReview(controller_.addPages().importPdf()).isEmpty());
    ASSERT_EQ(session_->pageCount(), 14);
    EXPECT_EQ(session_->pages()[1].source(), PageSource::pdf);
    EXPECT_EQ(session_->pages()[13].source(), PageSource::gallery);
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{12});
    ASSERT_EQ(dialogs_.asked.size(), 2);
    EXPECT_EQ(dialogs_.asked[0].contentProperties.value("heading"), "12 página(s) capturada(s)");
    EXPECT_EQ(labelsOf(dialogs_.asked[0].contentProperties.value("options").toList()),
              (QStringList{"Adicionar mais foto", "Fechar"}));
    EXPECT_EQ(labelsOf(dialogs_.asked[1].contentProperties.value("options").toList()),
              (QStringList{"Importar imagens", "Importar PDF"}));
}

TEST_F(Adding, FailedOrCancelledCapturesChangeNothing)
{
    addPages(3);
    select({1});
    // A cancelled gallery, a PDF that cannot be read, a gallery whose only image fails.
    picker_.picks = {{}, {"p3.jpg"}};
    // The first gallery run gets no picks and the second gets only p3.jpg, which fails here, so
    // neither brings a page.
    pipeline_.failingIngests = {QStringLiteral("p3.jpg")};
    chooser_.picks = {{root_.path() + QStringLiteral("/missing.pdf")}};
    run(controller_.addPages().importFromGallery());
    run(controller_.addPages().importPdf());
    // Clears what the PDF import may have left, so the last gallery run starts without an error.
    session_->clearUiError();
    run(controller_.addPages().importFromGallery());

    EXPECT_EQ(order(), "012");
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{1});
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_TRUE(dialogs_.asked.isEmpty());
}

TEST_F(Adding, ClosedScreenTakesNoFurtherStep)
{
    addPages(2);
    select({0});
    picker_.picks = {{"p2.jpg"}};
    // The screen goes away after the pick but during the ingest. The page still reaches the
    // session, which then counts 3, while the selection, review and sheet steps are skipped.
    pipeline_.onIngest = [this](const QString &) { navigator_.shown = false; };
    run(controller_.addPages().importFromGallery());

    EXPECT_EQ(session_->pageCount(), 3);
    EXPECT_EQ(controller_.selectedIndices(), QList<int>{0});
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_TRUE(dialogs_.asked.isEmpty());
}

TEST_F(Adding, ScreenDestroyedWhileTheScannerIsOpenTouchesNothing)
{
    // StackView destroys a closed screen and its controller; the capture answers later (ASan).
    addPages(1);
    // Kept on the heap, unlike controller_, so the scanner callback can destroy it during the
    // capture.
    auto controller = std::make_unique<DocumentPagesController>();
    controller->setServices(services());
    CaptureContext context;
    context.navigator = &navigator_;
    context.messages = &messages_;
    context.scanner = &scanner_;
    controller->setCaptureContext(context);
    scanner_.answers = {{"p1.jpg"}};
    // Runs while the scanner is open, so the controller is gone before p1.jpg is answered.
    // Whatever resumes after that must not reach through the controller, and the scanned page is
    // dropped.
    scanner_.during = [&] {
        navigator_.shown = false;
        controller.reset();
    };
    QCoro::Task<void> scanning = controller->addPages().scan();
    run(std::move(scanning));

    EXPECT_EQ(session_->pageCount(), 1);
    EXPECT_TRUE(navigator_.opened.isEmpty());
}

TEST_F(Adding, SheetRowChoosesTheWay)
{
    addPages(1);
    dialogs_.answers = {QStringLiteral("gallery")};
    picker_.picks = {{"p1.jpg"}};
    EXPECT_EQ(runClosingReview(controller_.addPages().addOptions()), QList<int>{1});
    // The options sheet is the first request; the count is a lower bound because the after-add
    // sheet may follow it.
    ASSERT_GE(dialogs_.asked.size(), 1);
    EXPECT_EQ(dialogs_.asked[0].kind, DialogRequest::Kind::sheet);
    EXPECT_EQ(dialogs_.asked[0].content, kRowsSheet);
    EXPECT_EQ(labelsOf(dialogs_.asked[0].contentProperties.value("options").toList()),
              (QStringList{"Escanear documento", "Escolher da galeria", "Importar PDF"}));
    EXPECT_EQ(session_->pageCount(), 2);
}

TEST(AddPagesSheet, OffersWhatTheHostHas)
{
    struct Case
    {
        const char *host;
        PlatformCapabilities capabilities;
        QStringList labels;
        QString firstIcon;
    };
    const QList<Case> cases = {
        {"linux", PlatformCapabilities::forLinux(), {"Importar imagens", "Importar PDF"}, "add_photo_alternate"},
        {"macos", PlatformCapabilities::forMacos(), {"Importar imagens", "Importar PDF"}, "add_photo_alternate"},
        {"ios",
         PlatformCapabilities::forIos(),
         {"Escanear documento", "Escolher da galeria", "Importar PDF"},
         "document_scanner"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        // addPagesOptions() takes the capability record as an argument, so no host has to be
        // offered and no fixture is needed.
        const QVariantList rows = addPagesOptions(CapabilitiesContext::recordOf(c.capabilities));
        EXPECT_EQ(labelsOf(rows), c.labels);
        EXPECT_EQ(rows.first().toMap().value("icon"), c.firstIcon);
    }
}

} // namespace
} // namespace paginor::test
