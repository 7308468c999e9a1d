/*
 * Checks how a document session turns its pages into PDF files, and how it lowers image quality
 * beforehand when the pages would weigh too much. A fake pipeline supplies the rendered bytes and
 * can hold or fail single renders, so page weights, failures and timing are set by each test.
 * Pages are added first, then form data, since generation yields nothing without either.
 * Generation first waits for renders still running, then compresses, then writes one or more
 * parts. Assertions look both at the session's state and at the PDFs and draft left on disk.
 */
#include "presentation/providers/session_fixture.h"

#include "support/pdf_tools.h"

#include <QFileInfo>

namespace paginor::test {
namespace {

// By default renders yield a small real JPEG, so generated PDFs can be opened and counted. Tests
// about weight alone replace it with a byte count.
class Output : public SessionTest
{
protected:
    Output()
    {
        pipeline_.renderJpeg = makeJpeg(60, 80);
        pipeline_.renderSize = QSize(60, 80);
    }

    // Pages ingested at 1500 px, so that they get quality 90.
    void addLargePages(int count, PageSource source = PageSource::gallery)
    {
        // Sizes are registered before the pages are added, because they are needed at ingestion.
        // Numbering goes on from the current page count: after 11 pages, the next one is p11.jpg.
        for (int i = 0; i < count; ++i)
            pipeline_.sizes.insert(QStringLiteral("p%1.jpg").arg(session_->pageCount() + i), QSize(1500, 1000));
        addPages(count, source);
    }

    QList<int> qualities() const
    {
        QList<int> result;
        for (const DocumentPage &page : session_->pages())
            result.append(page.edits().quality());
        return result;
    }

    // Reads the PDF back from disk, so it counts what was really written and not what the session
    // believes.
    static int pageCountOf(const QString &path) { return int(pdfPageSizes(path).size()); }
};

// A real JPEG padded after its end marker to `size` bytes, as large camera pages are.
QByteArray paddedJpeg(qsizetype size)
{
    QByteArray jpeg = makeJpeg(60, 80);
    // `size` has to be at least the length of the JPEG itself; below that the padding is empty and
    // the result is longer than asked for.
    jpeg.append(QByteArray(size - jpeg.size(), '\0'));
    return jpeg;
}

TEST_F(Output, ImagePagesAboveTheBudgetAreLoweredToOneQualityWithoutAnUndoStep)
{
    pipeline_.renderJpeg.clear();
    pipeline_.renderBytes = 1'000'000;
    addLargePages(11);
    // Puts p10 below the quality that the budget will ask for. The undo depth and render count are
    // read only afterwards, so this step does not count in the comparisons.
    run(session_->compressPages({10}, 80));
    const int depth = DocumentProviderTestAccess::undoDepth(*session_);
    const int renders = pipeline_.renderCalls;
    // Only the lowering of p0 to 86 fails, so one bad page can be seen not to stop the other nine.
    pipeline_.failRender = [](const QString &source, const PageEdits &edits) {
        return source == "p0.jpg" && edits.quality() == 86;
    };

    EXPECT_TRUE(run(session_->autoCompressForPdfBudget()));
    EXPECT_TRUE(session_->autoCompressed());
    // p0 failed and kept its quality; p10 was already below.
    EXPECT_EQ(qualities(), (QList<int>{90, 86, 86, 86, 86, 86, 86, 86, 86, 86, 80}));
    // Ten renders for eleven pages: p10 needs none, while the failed attempt on p0 counts.
    EXPECT_EQ(pipeline_.renderCalls, renders + 10);
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth);
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message,
              QStringLiteral("Não foi possível aplicar a edição: arquivo de imagem inválido."));

    // Only p0 is still above 86.
    pipeline_.failRender = {};
    EXPECT_TRUE(run(session_->autoCompressForPdfBudget()));
    EXPECT_EQ(qualities()[0], 86);
    // With p0 lowered as well, nothing is left to change. The flag follows the latest call, so it
    // drops back to false despite the two successes before.
    EXPECT_FALSE(run(session_->autoCompressForPdfBudget()));
    EXPECT_FALSE(session_->autoCompressed());
}

TEST_F(Output, PdfPagesCountAsFixedCostAndKeepTheirQuality)
{
    pipeline_.renderJpeg.clear();
    pipeline_.renderBytes = 1'000'000;
    addLargePages(11);
    // The PDF page also starts at 90 and is the twelfth page in the sum below. 8,910,000 less
    // 1,081,000 leaves 7,829,000 bytes, about 711,700 for each of the 11 gallery pages.
    addLargePages(1, PageSource::pdf);
    // 8,910,000 − (57,000 + 12 × 2,000 + 1,000,000) leaves room for 11 pages at 79, not at 80.
    EXPECT_TRUE(run(session_->autoCompressForPdfBudget()));
    QList<int> expected(11, 79);
    expected.append(90);
    EXPECT_EQ(qualities(), expected);
}

TEST_F(Output, PagesUnderTheBudgetOrFromPdfsAreNeverCompressed)
{
    pipeline_.renderJpeg.clear();
    // The casts give both tuples the same type, which a braced list in a range-for requires. Ten
    // pages of 900,000 bytes make 9,000,000, already more than the 8,910,000 of the previous test,
    // and must still be left alone.
    for (const auto &[source, count, bytes] : {std::tuple{PageSource::pdf, 11, qsizetype(1'000'000)},
                                               std::tuple{PageSource::gallery, 10, qsizetype(900'000)}}) {
        session_->clearDocument();
        pipeline_.renderBytes = bytes;
        addLargePages(count, source);
        const QList<int> before = qualities();
        const int renders = pipeline_.renderCalls;
        EXPECT_FALSE(run(session_->autoCompressForPdfBudget()));
        EXPECT_FALSE(session_->autoCompressed());
        EXPECT_EQ(qualities(), before);
        EXPECT_EQ(pipeline_.renderCalls, renders);
    }
    // An empty document is a plain false, not an error.
    session_->clearDocument();
    EXPECT_FALSE(run(session_->autoCompressForPdfBudget()));
}

TEST_F(Output, GeneratingCompressesFirstAndKeepsTheDocumentOpenWithoutItsDraft)
{
    // This fixed JPEG keeps its weight whatever the quality, so compression runs but cannot bring
    // the total down. That forces the split into parts checked below.
    pipeline_.renderJpeg = paddedJpeg(1'000'000);
    addLargePages(11);
    session_->setFormData(form());
    // The draft must be on disk before generating, or its disappearance later would prove nothing.
    ASSERT_TRUE(run(session_->flushDraft()));
    ASSERT_TRUE(draftStored());
    const int depth = DocumentProviderTestAccess::undoDepth(*session_);

    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    const std::optional<QString> path = run(session_->generatePdf(false, false));
    ASSERT_TRUE(path) << (session_->uiError() ? session_->uiError()->message.toStdString() : "");
    EXPECT_EQ(*path, session_->generatedPdfPaths().first());
    EXPECT_TRUE(session_->autoCompressed());
    EXPECT_EQ(qualities(), QList<int>(11, 86));
    EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), depth);
    // The pages still weigh 11 MB: the PDF was split into parts.
    ASSERT_EQ(session_->generatedPdfPaths().size(), 2);
    // Summed over the parts, the pages must come to 11 again: none lost at the split and none
    // written twice.
    int written = 0;
    for (const QString &part : session_->generatedPdfPaths())
        written += pageCountOf(part);
    EXPECT_EQ(written, 11);
    // The draft goes in the background.
    EXPECT_TRUE(waitUntil([this] { return !draftStored(); }));
    // A pending autosave would write the draft again after its removal.
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));
    EXPECT_EQ(session_->pageCount(), 11);
    EXPECT_FALSE(session_->isProcessing());
    EXPECT_GE(notified.count(), 1);
}

// The first argument of generatePdf overwrites the base file, the second adds a cover page.
TEST_F(Output, GeneratingTwiceWritesTwoFilesUnlessTheBaseIsOverwritten)
{
    EXPECT_FALSE(run(session_->checkFileExists()));
    // Generation is refused with neither pages nor form, and below with pages but still no form.
    EXPECT_FALSE(run(session_->generatePdf(false, false)));
    addPages(2);
    EXPECT_FALSE(run(session_->generatePdf(false, false)));
    session_->setFormData(form());
    EXPECT_FALSE(run(session_->checkFileExists()));

    const std::optional<QString> first = run(session_->generatePdf(false, false));
    ASSERT_TRUE(first);
    EXPECT_TRUE(run(session_->checkFileExists()));
    EXPECT_FALSE(session_->autoCompressed());

    // The second run waits for a bulk run still rendering.
    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p1.jpg"; };
    auto rotation = session_->rotatePages({0, 1});
    // Wait until p1 is really held, so that the second generation surely starts in the middle of
    // the rotation.
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    auto second = session_->generatePdf(false, true);
    // The condition is never met: this just runs the event loop for 100 ms, time enough for a
    // generation that did not wait to show itself.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(session_->generatedPdfPaths(), QStringList{*first});
    // Lift the hold before releasing, or a later render of p1 would be caught again.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    EXPECT_EQ(run(std::move(rotation)), 2);
    const std::optional<QString> again = run(std::move(second));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *first);
    EXPECT_EQ(QFileInfo(*again).path(), QFileInfo(*first).path());
    EXPECT_EQ(pageCountOf(*again), 3); // with its cover
    EXPECT_EQ(session_->pages()[1].edits().rotation(), 90);

    const std::optional<QString> over = run(session_->generatePdf(true, false));
    ASSERT_TRUE(over);
    EXPECT_EQ(*over, *first);
    // Three generations, two files: the last one reused the first path.
    EXPECT_EQ(QDir(QFileInfo(*first).path()).entryList({"*.pdf"}, QDir::Files).size(), 2);
}

TEST_F(Output, ReplacingWritesBackOverTheEditedFileAndEndsTheEditing)
{
    addPages(3);
    session_->setFormData(form());
    const std::optional<QString> filed = run(session_->generatePdf(false, false));
    ASSERT_TRUE(filed);
    DocumentProviderTestAccess::setEditingPdfPaths(*session_, {*filed});
    ASSERT_TRUE(session_->isEditingExisting());
    // Going from three pages to two lets the page count tell the rewritten file from the old one.
    ASSERT_TRUE(session_->removePage(0));

    const std::optional<QString> replaced = run(session_->generatePdfAndReplace(false));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, *filed);
    EXPECT_EQ(pageCountOf(*filed), 2);
    EXPECT_FALSE(session_->isEditingExisting());

    // From now on an ordinary new document: a further numbered file.
    const std::optional<QString> next = run(session_->generatePdf(false, false));
    ASSERT_TRUE(next);
    EXPECT_NE(*next, *filed);
    EXPECT_EQ(pageCountOf(*filed), 2);
}

TEST_F(Output, AResetWhileWaitingForRendersGeneratesNothing)
{
    addPages(2);
    session_->setFormData(form());
    pipeline_.holdRender = [](const QString &source, const PageEdits &) { return source == "p0.jpg"; };
    auto rotation = session_->rotatePages({0, 1});
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    auto generation = session_->generatePdf(false, false);
    // The reset comes while the generation still waits, so it resumes in a session whose document
    // is gone. It must then give up without an error, as nothing has failed.
    session_->clearDocument();
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(rotation));
    EXPECT_FALSE(run(std::move(generation)));
    EXPECT_TRUE(session_->generatedPdfPaths().isEmpty());
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Output, AFailedGenerationKeepsTheDraftAndShowsTheGeneratorsError)
{
    addPages(1);
    // With this form the generator itself refuses, and its message has to reach the session.
    session_->setFormData(form(QStringLiteral("Piedade"), LocationType::piedade));
    EXPECT_FALSE(run(session_->checkFileExists()));
    EXPECT_FALSE(run(session_->generatePdf(false, false)));
    ASSERT_TRUE(session_->uiError());
    EXPECT_FALSE(session_->uiError()->message.isEmpty());
    EXPECT_EQ(session_->pageCount(), 1);

    session_->clearUiError();
    session_->setFormData(form());
    ASSERT_TRUE(run(session_->flushDraft()));
    // The edit below renders the page anew with these bytes and still succeeds; the damage only
    // comes to light when the PDF is built.
    pipeline_.renderJpeg = QByteArray("not a jpeg");
    ASSERT_TRUE(run(session_->updateEdits(0, session_->pages()[0].edits().rotate(90))));
    EXPECT_FALSE(run(session_->generatePdf(false, false)));
    EXPECT_TRUE(session_->uiError());
    EXPECT_TRUE(draftStored());
}

} // namespace
} // namespace paginor::test
