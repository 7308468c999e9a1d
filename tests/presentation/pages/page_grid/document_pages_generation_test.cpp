/*
 * Checks PDF generation from the page grid: the file on disk, the result screen that opens and the
 * message that is queued, plus render progress and page compression. The Generation fixture wires
 * the controller to a session whose storage, recognizer, navigator and dialogs are test doubles. A
 * typical test adds pages, sets the form data, prepares answers or faults, runs the task, then
 * compares the folder, the navigator and the queue. Session errors reach the queue by a separate
 * listener, so tests can tell them from messages the controller adds itself. Progress arithmetic
 * and the compression sheet's state are checked without the fixture.
 */
#include "presentation/pages/page_grid/document_pages_controller.h"

#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/pages/compression_sheet.h"
#include "support/fake_navigator.h"
#include "support/filing_fakes.h"
#include "support/pdf_tools.h"
#include "support/qt_printers.h"
#include "support/recording_dialog_presenter.h"

#include <QDir>

namespace paginor::test {
namespace {

// Reads the first `failures` pages it is given as unreadable, the others as one line.
class PartlyUnreadable : public TextRecognitionRepository
{
public:
    int failures = 0;
    int calls = 0;

    bool isAvailable() const override { return true; }
    QCoro::Task<OcrPage> recognize(QByteArray) override
    {
        // The count is compared before it is raised: with failures = 2, calls 0 and 1 throw and
        // call 2 is the first to be read.
        if (calls++ < failures)
            throw TextRecognitionException(QString::fromLatin1(TextRecognitionException::failed));
        co_return OcrPage({OcrLine{QStringLiteral("texto"), OcrLine::Box{0.1, 0.1, 0.9, 0.15}, 0.9}});
    }
};

// A real JPEG padded after its end marker to `size` bytes, as large camera pages are.
QByteArray paddedJpeg(qsizetype size)
{
    QByteArray jpeg = makeJpeg(60, 80);
    // A size at or below the length of the JPEG itself adds nothing, because QByteArray treats a
    // negative length as empty. The result is then longer than asked for, so choose sizes well
    // above a 60 by 80 image.
    jpeg.append(QByteArray(size - jpeg.size(), '\0'));
    return jpeg;
}

// The grid's generation over a real session and generator writing into the sandbox's home;
// the session's errors reach the message queue the way the screen's error listener brings
// them, through the controller's reading.
class Generation : public SessionTest
{
protected:
    Generation()
        : faulty_(*storage_)
        , writer_(pdf_)
    {
        useGenerator(faulty_, writer_, recognizer_);
        pipeline_.renderJpeg = makeJpeg(60, 80);
        pipeline_.renderSize = QSize(60, 80);
        controller_.setServices({
            .document = session_.get(),
            .navigator = &navigator_,
            .dialogs = &dialogs_,
            .messages = &messages_,
        });
        // Runs on every change of the session and stops early when no error is waiting. The queue
        // is the connection's context object, so the connection ends with the queue.
        listener_ = QObject::connect(session_.get(), &DocumentProvider::changed, &messages_, [this] {
            QString message;
            bool retryable = false;
            if (!TransientMessageQueue::readUiError(controller_.readError(), &message, &retryable))
                return;
            // Taken off the session before it is shown, so the next changed signal does not find
            // the same error and queue it twice.
            session_->clearUiError();
            // The task is dropped, not awaited: a QCoro task starts at the call and goes on by
            // itself. A test that triggers the retry therefore has to poll for its outcome.
            messages_.showUiError(message, retryable, [this] { controller_.generation().generatePdf(); });
        });
    }

    ~Generation() override
    {
        // The generator writes through members that go before the session does.
        pipeline_.releaseRenders();
        // Renders are released first, since one still held could keep the session processing for
        // the whole wait.
        waitUntil([this] { return !session_->isProcessing(); }, 2000);
    }

    QString folder() const { return root_.path() + QStringLiteral("/home/Paginor/") + form().folderPath(); }
    QString fileName() const { return form().fileName(); }
    // Cuts the four characters of ".pdf" and puts the number before a new extension: "x.pdf" with
    // k = 1 becomes "x (1).pdf". The arg call applies to the literal alone, so a percent sign in
    // the file name is left as it is.
    QString numbered(int k) const { return fileName().chopped(4) + QStringLiteral(" (%1).pdf").arg(k); }
    // The PDF files in the document's folder, "|"-joined in name order.
    QString pdfNames() const
    {
        // A folder that does not exist yet gives an empty list and so an empty string, which is
        // how a test sees that nothing was filed.
        QStringList names = QDir(folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        names.sort();
        return names.join(QLatin1Char('|'));
    }
    static QString namesOf(QStringList names)
    {
        // Expected names go through the same sort as the folder's, so callers may list them in any
        // order. A space sorts before a dot, which puts "x (1).pdf" ahead of "x.pdf".
        names.sort();
        return names.join(QLatin1Char('|'));
    }
    static int pageCountOf(const QString &path) { return int(pdfPageSizes(path).size()); }

    // A filed PDF of the document as it is now, written by the session itself.
    QString fileDocument()
    {
        // Goes straight to the session, past the controller, so no dialog is recorded for this
        // first file. A failed write marks the test as failed and returns an empty path instead of
        // stopping it.
        const std::optional<QString> path = run(session_->generatePdf(false, false));
        EXPECT_TRUE(path);
        // Forgets earlier screens, so that resultPath afterwards speaks of the generation under
        // test.
        navigator_.opened.clear();
        return path.value_or(QString());
    }

    // The result screen the grid gave way to, or none.
    std::optional<QString> resultPath() const
    {
        // An empty optional is unequal to every path, so comparing the result with a path also
        // fails when no screen was opened.
        if (navigator_.opened.isEmpty())
            return std::nullopt;
        // Looks at the last screen alone. A test that cares about a second one opening must check
        // the size of the list too.
        const FakeNavigator::Opened &last = navigator_.opened.last();
        EXPECT_EQ(last.kind, FakeNavigator::Kind::replace);
        EXPECT_EQ(last.screen.route, Route::pdfPreview);
        return last.screen.properties.value(QStringLiteral("pdfPath")).toString();
    }

    // Members are destroyed in reverse order, so the controller goes before the navigator, the
    // dialogs and the queue whose addresses it was given. Keep it declared after them.
    FaultyStorage faulty_;
    PartsWriter writer_;
    PartlyUnreadable recognizer_;
    FakeNavigator navigator_;
    RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    DocumentPagesController controller_;
    QMetaObject::Connection listener_;
};

TEST_F(Generation, TwoQuickPressesMakeOnePdf)
{
    addPages(2);
    session_->setFormData(form());
    auto first = controller_.generation().generatePdf();
    EXPECT_TRUE(controller_.generating());
    // Both tasks start at the call and not in run, so the second press lands while the first is
    // still generating, as the check above confirms.
    auto second = controller_.generation().generatePdf();
    run(std::move(second));
    run(std::move(first));

    EXPECT_EQ(pdfNames(), fileName());
    EXPECT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(resultPath(), folder() + QLatin1Char('/') + fileName());
    EXPECT_FALSE(controller_.generating());
    EXPECT_FALSE(messages_.hasCurrent());
}

TEST_F(Generation, TakenNameLeftAloneWhenTheDialogAnswersNothing)
{
    addPages(2);
    session_->setFormData(form());
    fileDocument();
    // The extra page makes the document differ from its filed PDF: two pages on disk mean the old
    // file, three mean a new one.
    addPages(1);
    // "Cancelar", Escape and a tap outside all answer none.
    run(controller_.generation().generatePdf());

    ASSERT_EQ(dialogs_.asked.size(), 1);
    const DialogRequest &dialog = dialogs_.asked.first();
    EXPECT_EQ(dialog.content, PdfGenerationFlow::duplicateFileNotice());
    EXPECT_EQ(dialogs_.lastFooter(), (QStringList{"Cancelar", "Manter ambos", "Substituir"}));
    EXPECT_EQ(dialog.buttons[0].emphasis, ButtonEmphasis::Text);
    // Cancelling carries no value and dismissing answers none as well, so both reach the
    // controller as the same invalid answer.
    EXPECT_FALSE(dialog.buttons[0].value.isValid());
    EXPECT_EQ(dialog.buttons[1].emphasis, ButtonEmphasis::Outlined);
    EXPECT_EQ(dialog.buttons[2].emphasis, ButtonEmphasis::Filled);
    EXPECT_TRUE(dialog.buttons[2].destructive);
    EXPECT_TRUE(dialog.dismissable);
    EXPECT_FALSE(dialog.dismissAnswer.isValid());

    EXPECT_EQ(pdfNames(), fileName());
    EXPECT_EQ(pageCountOf(folder() + QLatin1Char('/') + fileName()), 2);
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_FALSE(messages_.hasCurrent());
    // True although the queue is empty, so it must not be read as a sign that a message was
    // queued.
    EXPECT_TRUE(controller_.failureShown());
    EXPECT_FALSE(controller_.generating());
}

TEST_F(Generation, TakenNameKeptBesideOrReplaced)
{
    struct Case
    {
        const char *answer;
        QStringList names;
        int basePages;
        QString result;
    };
    // The document has three pages when it is generated. Keeping both leaves the two-page file and
    // puts three pages in "(1)"; replacing leaves one name, now with three pages.
    const QList<Case> cases = {
        {"keep", {fileName(), numbered(1)}, 2, numbered(1)},
        {"replace", {fileName()}, 3, fileName()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The cases share one fixture, so the folder, the document and the recorded screens are
        // emptied each time. A file left by "keep" would otherwise change the names that "replace"
        // finds.
        QDir(folder()).removeRecursively();
        session_->clearDocument();
        navigator_.opened.clear();
        addPages(2);
        session_->setFormData(form());
        fileDocument();
        addPages(1);
        dialogs_.answers = {QString::fromLatin1(c.answer)};
        run(controller_.generation().generatePdf());

        EXPECT_EQ(pdfNames(), namesOf(c.names));
        EXPECT_EQ(pageCountOf(folder() + QLatin1Char('/') + fileName()), c.basePages);
        EXPECT_EQ(pageCountOf(folder() + QLatin1Char('/') + c.result), 3);
        EXPECT_EQ(resultPath(), folder() + QLatin1Char('/') + c.result);
        EXPECT_FALSE(messages_.hasCurrent());
    }
}

TEST_F(Generation, FiledPdfIsWrittenBackWithoutAsking)
{
    addPages(2);
    session_->setFormData(form());
    const QString filed = fileDocument();
    // Makes the taken name the document's own. Without this line the same steps lead to the
    // duplicate name dialog, as in TakenNameLeftAloneWhenTheDialogAnswersNothing.
    DocumentProviderTestAccess::setEditingPdfPaths(*session_, {filed});
    addPages(1);
    run(controller_.generation().generatePdf());

    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_EQ(pdfNames(), fileName());
    EXPECT_EQ(pageCountOf(filed), 3);
    EXPECT_EQ(resultPath(), filed);
}

TEST_F(Generation, GeneratorFailureIsOneMessageWhoseRetryGenerates)
{
    addPages(2);
    session_->setFormData(form());
    faulty_.fault = FaultyStorage::Fault{QStringLiteral("savePdf")};
    run(controller_.generation().generatePdf());

    ASSERT_TRUE(messages_.hasCurrent());
    // One message is current and none waits behind it: the error came through the listener, and
    // the controller did not add its general message on top.
    EXPECT_EQ(messages_.pendingCount(), 0);
    // The generator's own error, which reads as the general message would.
    EXPECT_EQ(messages_.currentText(), PdfGenerationFlow::kGenerationFailed);
    EXPECT_EQ(messages_.currentActionLabel(), TransientMessageQueue::kRetryLabel);
    EXPECT_TRUE(controller_.failureShown());
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_TRUE(pdfNames().isEmpty());

    // The fault was for the first write only.
    messages_.triggerAction();
    // The retry's task is not handed back, so the opened screen is the sign that the second
    // generation has ended.
    ASSERT_TRUE(waitUntil([this] { return !navigator_.opened.isEmpty(); }));
    EXPECT_EQ(resultPath(), folder() + QLatin1Char('/') + fileName());
    EXPECT_EQ(pdfNames(), fileName());
    EXPECT_FALSE(messages_.hasCurrent());
}

TEST_F(Generation, NothingGeneratedWithoutAnErrorGetsTheGeneralMessage)
{
    addPages(2);
    session_->setFormData(form());
    // Holding the first page's render gives the generation something to wait for, which opens a
    // moment in which the document can be emptied under it.
    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    auto rotation = session_->rotatePages({0, 1});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    auto generation = controller_.generation().generatePdf();
    // Waiting for the render, the document is emptied: the generation answers none, silently.
    session_->clearDocument();
    // The condition is lifted before the release, so that no later render is caught by it.
    // Releasing before clearDocument would let the generation go on with its pages.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(rotation));
    run(std::move(generation));

    EXPECT_EQ(messages_.currentText(), PdfGenerationFlow::kGenerationFailed);
    EXPECT_EQ(messages_.currentActionLabel(), TransientMessageQueue::kRetryLabel);
    EXPECT_EQ(messages_.pendingCount(), 0);
    EXPECT_FALSE(controller_.generating());
}

TEST_F(Generation, ClosedScreenStillGetsItsPdfAsAFurtherFile)
{
    addPages(2);
    session_->setFormData(form());
    fileDocument();
    // Were the dialog shown after all, this answer would overwrite the file and leave one name, so
    // the two names below prove that it was never used.
    dialogs_.answers = {QStringLiteral("replace")};
    // The screen goes while the name is looked up: no dialog, a numbered file, nothing shown.
    faulty_.beforeCall = [this](const QString &call, const QString &) {
        if (call == QLatin1String("fileExists"))
            navigator_.shown = false;
    };
    run(controller_.generation().generatePdf());

    EXPECT_TRUE(dialogs_.asked.isEmpty());
    EXPECT_EQ(pdfNames(), namesOf({fileName(), numbered(1)}));
    EXPECT_TRUE(navigator_.opened.isEmpty());
    EXPECT_FALSE(messages_.hasCurrent());
    EXPECT_FALSE(controller_.generating());
}

TEST_F(Generation, CompressionThenRecognitionMessagesFollowTheResultScreen)
{
    // Eleven pages of a megabyte each are above the budget: the session compresses them.
    pipeline_.renderJpeg = paddedJpeg(1'000'000);
    writer_.fakeBytes = true;
    for (int i = 0; i < 11; ++i)
        pipeline_.sizes.insert(QStringLiteral("p%1.jpg").arg(i), QSize(1500, 1000));
    addPages(11);
    session_->setFormData(form());
    recognizer_.failures = 2;
    // Minus one stands for "no message yet". The slot stores the number of opened screens once, at
    // the first message: 1 means the result screen was already there, 0 would mean the message
    // came too early.
    qsizetype screensAtFirstMessage = -1;
    QObject::connect(&messages_, &TransientMessageQueue::changed, &messages_, [&] {
        if (screensAtFirstMessage < 0 && messages_.hasCurrent())
            screensAtFirstMessage = navigator_.opened.size();
    });
    run(controller_.generation().generatePdf());

    ASSERT_TRUE(resultPath());
    EXPECT_EQ(screensAtFirstMessage, 1);
    EXPECT_EQ(messages_.currentText(), PdfGenerationFlow::kAutoCompressed);
    EXPECT_EQ(messages_.currentDuration(), 3000);
    ASSERT_EQ(messages_.pendingCount(), 1);
    // Dismissing brings up the waiting message. Its 2 comes from the two pages that the recognizer
    // was told to fail.
    messages_.dismiss();
    EXPECT_EQ(messages_.currentText(),
              QStringLiteral("Não foi possível reconhecer o texto de 2 páginas. O PDF foi salvo normalmente."));
    EXPECT_EQ(messages_.currentDuration(), int(TransientMessageQueue::kStandardDuration.count()));
    EXPECT_EQ(PdfGenerationFlow::unreadPagesText(1),
              QStringLiteral("Não foi possível reconhecer o texto de 1 página. O PDF foi salvo normalmente."));
}

TEST(GenerationProgress, CountsTheFirstPageStillRenderingFromTheEnd)
{
    struct Case
    {
        int rendering;
        int total;
        std::optional<std::pair<int, int>> progress;
    };
    // The page shown is total - rendering + 1, so 3 of 10 gives 10 - 3 + 1 = 8. More renders than
    // pages count as all of them, hence 12 of 10 gives 1, and a zero on either side gives no
    // progress.
    const QList<Case> cases = {
        {3, 10, std::pair{8, 10}},  {10, 10, std::pair{1, 10}}, {1, 10, std::pair{10, 10}},
        {12, 10, std::pair{1, 10}}, {0, 10, std::nullopt},      {2, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rendering << " of " << c.total);
        EXPECT_EQ(DocumentPagesController::renderProgress(c.rendering, c.total), c.progress);
    }
}

TEST_F(Generation, PdfActionShowsThePageBeingProcessed)
{
    addPages(10);
    EXPECT_TRUE(controller_.canGenerate());
    EXPECT_TRUE(controller_.renderProgressText().isEmpty());
    pipeline_.holdRender = [](const QString &source, const PageEdits &) {
        return source == "p7.jpg" || source == "p8.jpg" || source == "p9.jpg";
    };
    auto rotation = session_->rotatePages({7, 8, 9});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() >= 1; }));
    // The text counts the pages the session lists as rendering, which can be more than the renders
    // held at this moment. Waiting for all three gives 10 - 3 + 1 = 8.
    ASSERT_TRUE(waitUntil([this] { return session_->renderingPageIds().size() == 3; }));
    EXPECT_EQ(controller_.renderProgressText(), "8/10");
    EXPECT_EQ(controller_.renderProgressLabel(), QStringLiteral("Processando página 8 de 10"));
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(rotation));
    EXPECT_TRUE(controller_.renderProgressText().isEmpty());
}

TEST(CompressionSheet, StartsByTheEstimateAndAppliesBelowFullQuality)
{
    struct Case
    {
        double estimatedMB;
        int quality;
    };
    // The step from 90 down to 80 lies between 9.9 and 9.95, a little below 10, and these two
    // cases pin it.
    for (const Case &c : {Case{12.0, 80}, Case{9.9, 90}, Case{9.95, 80}, Case{0.4, 90}}) {
        SCOPED_TRACE(c.estimatedMB);
        EXPECT_EQ(CompressionSheetState::initialQuality(c.estimatedMB), c.quality);
    }

    // Each page is 2,621,440 bytes and the two make exactly 5 MB of 1,048,576 bytes. The estimate
    // text scales this sum, giving 2.5 at half quality and 5.0 at full, while the separate 5.2
    // sets the starting quality.
    const qint64 halfOfFive = 5 * 1048576 / 2;
    CompressionSheetState sheet({halfOfFive, halfOfFive}, 5.2);
    EXPECT_EQ(sheet.quality(), 90);
    EXPECT_EQ(sheet.qualityText(), "Qualidade: 90%");
    sheet.setSliderValue(50.2);
    EXPECT_EQ(sheet.estimateText(), "Tamanho estimado: ~2.5 MB");
    EXPECT_TRUE(sheet.canApply());
    sheet.setSliderValue(100);
    EXPECT_FALSE(sheet.canApply());
    EXPECT_EQ(sheet.estimateText(), "Tamanho estimado: ~5.0 MB");
}

TEST_F(Generation, AppliedQualityReachesEveryPage)
{
    addPages(3);
    // Keeps the dialog open until answerNext, so the sheet's state can be read while the task
    // waits. It stays set for the later rounds too.
    dialogs_.holding = true;
    auto compressing = controller_.compressAllPages();
    ASSERT_EQ(dialogs_.asked.size(), 1);
    auto *sheet = dialogs_.asked.first().contentProperties.value("state").value<QObject *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("quality").toInt(), 90);
    // Differs from the starting 90, so finding 95 on the pages shows that the answer was applied
    // and not the sheet's first value.
    dialogs_.answerNext(95);
    run(std::move(compressing));
    ASSERT_TRUE(waitUntil([this] { return !controller_.busy(); }));
    for (const DocumentPage &page : session_->pages())
        EXPECT_EQ(page.edits().quality(), 95);

    // Full quality, or the sheet cancelled: nothing changes.
    for (const QVariant &answer : {QVariant(100), QVariant()}) {
        auto again = controller_.compressAllPages();
        dialogs_.answerNext(answer);
        run(std::move(again));
        EXPECT_FALSE(controller_.busy());
        EXPECT_EQ(session_->pages()[0].edits().quality(), 95);
    }
}

} // namespace
} // namespace paginor::test
