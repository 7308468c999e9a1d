/*
 * Checks how files become pages of the session: where they are inserted, which quality, crop and
 * filter they start with, and what happens when a file fails, the document is reset or the user
 * cancels. An import copies each file into the folder of originals, renders it through the fake
 * pipeline and inserts the page. PDFs are first rasterised to temporary images, which then take
 * the same path. The tests recognise pages by asking the pipeline which source a stored image came
 * from, and they look at the folders on disk to see that nothing is left over.
 */
#include "presentation/providers/session_fixture.h"

#include "infrastructure/services/storage/app_temp_dir.h"
#include "support/pdf_tools.h"

#include <QDirIterator>

namespace paginor::test {
namespace {

using Import = SessionTest;

const QString kInvalidImage = QStringLiteral("Não foi possível importar a imagem: arquivo de imagem inválido.");

QString sourceOfPage(const FakeImagePipeline &pipeline, const DocumentPage &page)
{
    // Pages hold the path of the stored copy, so the pipeline has to be asked for the name of the
    // file that was imported.
    return pipeline.sourceOf(page.imagePath());
}

TEST_F(Import, PagesLandAtTheRequestedPlaceInFileOrder)
{
    struct Case
    {
        std::optional<int> insertAt;
        QList<int> positions;
        QStringList order;
    };
    const QStringList added{QStringLiteral("x.jpg"), QStringLiteral("y.jpg"), QStringLiteral("z.jpg")};
    // With two pages present, 9 is cut back to the end, position 2, and -4 to the start, position
    // 0. Without a requested place the pages are appended, just as with 9.
    for (const Case &c : {Case{0, {0, 1, 2}, {"x.jpg", "y.jpg", "z.jpg", "p0.jpg", "p1.jpg"}},
                          Case{1, {1, 2, 3}, {"p0.jpg", "x.jpg", "y.jpg", "z.jpg", "p1.jpg"}},
                          Case{9, {2, 3, 4}, {"p0.jpg", "p1.jpg", "x.jpg", "y.jpg", "z.jpg"}},
                          Case{-4, {0, 1, 2}, {"x.jpg", "y.jpg", "z.jpg", "p0.jpg", "p1.jpg"}},
                          Case{std::nullopt, {2, 3, 4}, {"p0.jpg", "p1.jpg", "x.jpg", "y.jpg", "z.jpg"}}}) {
        session_->clearDocument();
        addPages(2);
        EXPECT_EQ(run(session_->addPages(added, PageSource::gallery, c.insertAt)), c.positions);
        QStringList order;
        for (const DocumentPage &page : session_->pages())
            order.append(sourceOfPage(pipeline_, page));
        // -99 only labels the case without a requested place in the failure output.
        EXPECT_EQ(order, c.order) << (c.insertAt ? *c.insertAt : -99);
    }
}

TEST_F(Import, RequestedPlaceIsDroppedWhilePagesRender)
{
    addPages(2);
    pipeline_.holdRender = [](const QString &, const PageEdits &edits) { return edits.rotation() != 0; };
    auto rotation = session_->rotatePages({0});
    // The page is marked as rendering by the time the call returns, without the event loop having
    // to run.
    ASSERT_EQ(session_->renderingPageIds().size(), 1);
    pipeline_.holdRender = {};
    auto import = session_->addPages({QStringLiteral("x.jpg")}, PageSource::gallery, 0);
    pipeline_.releaseRenders();
    // Place 0 was requested, but during the rotation the import appends instead, behind the two
    // existing pages.
    EXPECT_EQ(run(std::move(import)), QList<int>({2}));
    EXPECT_EQ(run(std::move(rotation)), 1);
}

TEST_F(Import, QualityFollowsTheLongestSideOfTheOriginal)
{
    struct Case
    {
        QSize size;
        int quality;
    };
    int i = 0;
    // The longer side decides: up to 1000 gives 95, from 1001 to 2000 gives 90, and above that 85.
    // The sizes sit on both sides of each limit, and 2001 x 10 shows that neither the area nor the
    // shorter side matters.
    for (const Case &c : {Case{{1000, 600}, 95}, Case{{700, 1001}, 90}, Case{{2000, 2000}, 90}, Case{{2001, 10}, 85},
                          Case{{4000, 3000}, 85}}) {
        const QString path = QStringLiteral("q%1.jpg").arg(i++);
        pipeline_.sizes.insert(path, c.size);
        ASSERT_EQ(run(session_->addPages({path}, PageSource::nativeScanner)).size(), 1);
        EXPECT_EQ(session_->pages().last().edits().quality(), c.quality) << c.size.width() << "x" << c.size.height();
    }
}

TEST_F(Import, CornersOnlyForPhotosAndTheFilterBySource)
{
    const CropQuad quad = CropQuad({0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9});
    // The pipeline would find corners in all four files, so where a page has none below, the cause
    // is its source and not a missed detection.
    for (const char *path : {"camera.jpg", "scanner.jpg", "gallery.jpg", "pdf.jpg"})
        pipeline_.corners.insert(QString::fromLatin1(path), quad);
    run(preferences_->save(preference::lastFilter, ImageFilter::grayscale));
    // The session keeps its own copy of the last filter, so it has to read the preferences again
    // after they were changed directly.
    run(session_->loadPreferences());

    run(session_->addPages({QStringLiteral("camera.jpg")}, PageSource::camera));
    run(session_->addPages({QStringLiteral("scanner.jpg")}, PageSource::nativeScanner));
    run(session_->addPages({QStringLiteral("gallery.jpg"), QStringLiteral("plain.jpg")}, PageSource::gallery));
    run(session_->addPages({QStringLiteral("pdf.jpg")}, PageSource::pdf));

    const QList<DocumentPage> pages = session_->pages();
    ASSERT_EQ(pages.size(), 5);
    // The camera page and the first gallery page: the detected corners are applied as the crop and
    // also kept as the automatic suggestion.
    for (int i : {0, 2}) {
        EXPECT_EQ(pages[i].edits().cropMode(), CropMode::automatic);
        EXPECT_EQ(pages[i].edits().quad(), quad);
        EXPECT_EQ(pages[i].edits().autoQuad(), quad);
    }
    // The scanner page and the PDF page are not cropped although corners were on offer; plain.jpg
    // has none to be found.
    for (int i : {1, 3, 4}) {
        EXPECT_EQ(pages[i].edits().cropMode(), CropMode::full) << i;
        EXPECT_FALSE(pages[i].edits().autoQuad()) << i;
    }
    for (int i : {0, 1, 2, 3})
        EXPECT_EQ(pages[i].edits().filter(), ImageFilter::grayscale) << i;
    // Pages from a PDF keep their look and do not take over the last filter.
    EXPECT_EQ(pages[4].edits().filter(), ImageFilter::original);

    EXPECT_FALSE(session_->detectionFailed(pages[0].id()));
    EXPECT_FALSE(session_->detectionFailed(pages[1].id()));
    // Only a page that was searched in vain counts as failed. The scanner page at index 1 has no
    // corners either but is not marked.
    EXPECT_TRUE(session_->detectionFailed(pages[3].id()));
    // Keeps the order asked for and drops what needs no cropping: 9 and -1 do not exist, 4 came
    // from a PDF and 1 from the scanner.
    EXPECT_EQ(session_->cropQueueFor({4, 3, 9, 1, 0, -1, 2}), QList<int>({3, 0, 2}));

    const DocumentPage &page = pages[0];
    EXPECT_EQ(page.originalSizeBytes(), page.imageBytes()->size());
    EXPECT_EQ(page.currentSizeBytes(), page.imageBytes()->size());
    EXPECT_EQ(page.width(), 100);
    EXPECT_EQ(page.height(), 140);
    // The page refers to the session's own copy, so the imported file may disappear afterwards.
    EXPECT_TRUE(page.imagePath().startsWith(originalsFolder())) << page.imagePath().toStdString();
}

TEST_F(Import, FailingFileIsReportedAndLeavesNoGap)
{
    pipeline_.failingIngests.insert(QStringLiteral("bad.jpg"));
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);
    const QList<int> positions = run(session_->addPages(
        {QStringLiteral("a.jpg"), QStringLiteral("bad.jpg"), QStringLiteral("b.jpg")}, PageSource::gallery));
    // The positions are those of the pages really inserted: b.jpg moves up to 1 because bad.jpg
    // takes no place.
    EXPECT_EQ(positions, QList<int>({0, 1}));
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message, kInvalidImage);
    EXPECT_FALSE(session_->uiError()->retryable);
    // Busy start, one per inserted page, busy end.
    EXPECT_EQ(notified.count(), 4);

    // The next import starts by clearing the error.
    addPages(1);
    EXPECT_FALSE(session_->uiError());
}

TEST_F(Import, UndoOfAnImportRemovesItWholeButNotTheFirstPages)
{
    addPages(2);
    // Filling an empty document is no step, so undo cannot take the user back to having no pages.
    EXPECT_FALSE(session_->canUndo());
    addPages(3);
    ASSERT_TRUE(session_->canUndo());
    session_->undo();
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_FALSE(session_->canUndo());
}

TEST_F(Import, ImportBegunBeforeAResetAddsNothingAndReportsNothing)
{
    addPages(1);
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    // Held and failing at once: when the render is released after the reset it fails, and even
    // that failure must stay silent.
    pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
    auto import = session_->addPages({QStringLiteral("late.jpg"), QStringLiteral("later.jpg")}, PageSource::gallery);
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() == 1; }));
    session_->clearDocument();
    pipeline_.releaseRenders();
    EXPECT_TRUE(run(std::move(import)).isEmpty());
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_FALSE(session_->uiError());
    // One ingest for the page added at the start and one for late.jpg. The import stops there and
    // never touches later.jpg.
    EXPECT_EQ(pipeline_.ingestCalls, 2);
}

TEST_F(Import, PdfPagesAreRasterisedImportedAndTheImagesRemoved)
{
    const QString pdfPath = writePdf(root_.path() + QStringLiteral("/three.pdf"), makePdf(3));
    addPages(1);
    // A last filter other than the original, so that the check below shows that PDF pages ignore
    // it.
    run(preferences_->save(preference::lastFilter, ImageFilter::enhance));
    run(session_->loadPreferences());
    EXPECT_EQ(run(session_->addPagesFromPdf(pdfPath, 0)), 3);
    const QList<DocumentPage> pages = session_->pages();
    ASSERT_EQ(pages.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].source(), PageSource::pdf);
        EXPECT_EQ(pages[i].edits().filter(), ImageFilter::original);
        const QString rasterised = pipeline_.sourceOf(pages[i].imagePath());
        EXPECT_TRUE(rasterised.contains(QStringLiteral("pdf_page_"))) << rasterised.toStdString();
        // The temporary page image is deleted after the import; the page lives on the stored copy.
        EXPECT_FALSE(QFile::exists(rasterised)) << rasterised.toStdString();
    }
    // The three pages went in at 0 and pushed the old first page to index 3.
    EXPECT_EQ(sourceOfPage(pipeline_, pages[3]), QStringLiteral("p0.jpg"));

    // A missing file gives 0 pages and an error, and the document keeps its four pages.
    EXPECT_EQ(run(session_->addPagesFromPdf(root_.path() + QStringLiteral("/missing.pdf"))), 0);
    ASSERT_TRUE(session_->uiError());
    EXPECT_TRUE(session_->uiError()->message.startsWith(QStringLiteral("Não foi possível importar o PDF")));
    EXPECT_EQ(session_->pageCount(), 4);
}

// Trying again cannot help with these files: the message says why and offers no retry.
TEST_F(Import, APdfThatCannotBeReadSaysWhyWithoutRetry)
{
    addPages(1);
    for (const BadPdf &c : writeBadPdfs(root_.path())) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(run(session_->addPagesFromPdf(c.path)), 0);
        ASSERT_TRUE(session_->uiError());
        EXPECT_EQ(*session_->uiError(), (UiError{"Não foi possível importar o PDF" + c.why, false}));
        EXPECT_EQ(session_->pageCount(), 1);
    }
}

// Page images of rasterised PDFs and the rasteriser's work folders anywhere in the private
// temporary folder.
QStringList rasterisedLeftovers()
{
    QStringList found;
    // Looks for files as well as folders and goes into subfolders, so an image left inside a
    // forgotten work folder is found too.
    QDirIterator it(AppTempDir::path(), {QStringLiteral("pdf_page_*"), QStringLiteral("pdf_render_*")},
                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found;
}

QStringList pageIds(const QList<DocumentPage> &pages)
{
    QStringList ids;
    for (const DocumentPage &page : pages)
        ids.append(page.id());
    return ids;
}

TEST_F(Import, CancelledPdfImportLeavesNoPageFileAndTheDocumentAsItWas)
{
    // Small pages, so that 2,000 of them rasterise in a few seconds.
    const QString pdfPath = writePdf(root_.path() + QStringLiteral("/long.pdf"), makePdf(2000, QSizeF(36, 36)));
    addPages(2);
    const QStringList idsBefore = pageIds(session_->pages());
    const int undoBefore = DocumentProviderTestAccess::undoDepth(*session_);
    // The files present before the import, to compare with afterwards: pages added before the
    // cancel had already stored their originals here.
    const QStringList originalsBefore = QDir(originalsFolder()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(originalsBefore.size(), 2);

    struct Case
    {
        const char *when;
        QString cancelAt;
    };
    // Each phase is stopped halfway, at page 1000 of 2000, so there is work to throw away as well
    // as work still to come.
    const Case cases[] = {
        {"while the pages are rasterised", QStringLiteral("Lendo o PDF (página 1000 de 2000)")},
        {"while the pages are added", QStringLiteral("Importando PDF (página 1000 de 2000)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        bool cancelled = false;
        const QMetaObject::Connection watch = QObject::connect(session_.get(), &DocumentProvider::changed, [&] {
            // Cancelling happens inside the change signal, as a click would arrive in the middle
            // of the run. It changes the progress message, so a signal sent by the cancel itself
            // no longer matches and cannot cancel twice.
            if (!cancelled && session_->progressMessage() == c.cancelAt) {
                EXPECT_TRUE(session_->canCancelPdfImport());
                session_->cancelPdfImport();
                cancelled = true;
                EXPECT_FALSE(session_->canCancelPdfImport());
                EXPECT_EQ(session_->progressMessage(), QStringLiteral("Cancelando a importação..."));
            }
        });
        // The result is 0 even in the second case, where about a thousand pages were already on
        // their way into the document.
        EXPECT_EQ(run(session_->addPagesFromPdf(pdfPath, 1)), 0);
        // The handler refers to variables of this pass of the loop and must not outlive it.
        QObject::disconnect(watch);
        // If the message was never seen, nothing was cancelled and the checks below would be
        // meaningless.
        ASSERT_TRUE(cancelled) << "never reached " << c.cancelAt.toStdString();

        EXPECT_EQ(pageIds(session_->pages()), idsBefore);
        // A cancelled import is neither a step in the history nor an error.
        EXPECT_EQ(DocumentProviderTestAccess::undoDepth(*session_), undoBefore);
        EXPECT_FALSE(session_->uiError());
        EXPECT_FALSE(session_->isImportingPdf());
        EXPECT_FALSE(session_->isProcessing());
        EXPECT_EQ(rasterisedLeftovers(), QStringList());
        // Waits instead of checking once, because the stored originals may be deleted only after
        // the import has returned.
        EXPECT_TRUE(waitUntil([&] {
            return QDir(originalsFolder()).entryList(QDir::Files, QDir::Name) == originalsBefore;
        })) << QDir(originalsFolder()).entryList(QDir::Files).size()
            << " originals";
    }
}

TEST_F(Import, FolderOfOriginalsIsPreparedAgainAfterAFailure)
{
    // A file where the draft folder should be makes the preparation fail.
    QDir().mkpath(support_);
    QFile blocker(support_ + QStringLiteral("/drafts"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(run(session_->addPages({QStringLiteral("a.jpg")}, PageSource::gallery)).isEmpty());
    ASSERT_TRUE(session_->uiError());
    EXPECT_TRUE(session_->uiError()->message.startsWith(QStringLiteral("Não foi possível importar a imagem")));
    // The folder is prepared before any file is read, so the failure comes before the pipeline is
    // called at all.
    EXPECT_EQ(pipeline_.ingestCalls, 0);

    ASSERT_TRUE(QFile::remove(support_ + QStringLiteral("/drafts")));
    // With the obstacle gone the same session succeeds, so a failed preparation is tried again and
    // not remembered.
    EXPECT_EQ(run(session_->addPages({QStringLiteral("a.jpg")}, PageSource::gallery)), QList<int>({0}));
}

} // namespace
} // namespace paginor::test
