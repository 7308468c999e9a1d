/*
 * Writes PDFs and their side files to disk, opens them through the session for editing or merging,
 * and checks which pages arrive and in what order. A load picks the files, turns their pages into
 * temporary images, imports those through the pipeline and installs the finished document in one
 * go. If a step fails or the document is reset meanwhile, the session keeps what it had, and the
 * temporary images are removed in either case. The last test swaps the fake pipeline for the real
 * one and follows a file from loading through an edit to being written back over itself.
 */
#include "presentation/providers/session_fixture.h"

#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace paginor {
namespace {

// The same for all pages of writePdf, so that only the width tells them apart. rasterised() has to
// use the same height to predict the pixel widths.
constexpr int kPageHeight = 400;

// Filed PDFs in one folder, opened as the document being built. Each test page has its own
// width, so the order of the imported pages shows which page of which file came in.
class FiledPdfs : public test::SessionTest
{
protected:
    FiledPdfs()
    {
        folder_ = root_.path() + QStringLiteral("/filed");
        QDir().mkpath(folder_);
        // The width is read during the import because the page image is a temporary file that is
        // gone once the load has ended.
        pipeline_.onIngest = [this](const QString &source) {
            ingestedWidths_.append(QImageReader(source).size().width());
        };
    }

    // A name in the test's folder, or an absolute path as it is.
    QString pathOf(const QString &name) const
    {
        return QDir::isAbsolutePath(name) ? name : folder_ + QLatin1Char('/') + name;
    }

    // A PDF whose pages have the given widths in points; the first page shows `firstPageText`.
    QString writePdf(const QString &name, const QList<int> &widths, const QString &firstPageText = QStringLiteral("1"))
    {
        QList<test::PdfPage> pages;
        for (int page = 0; page < widths.size(); ++page)
            pages.append({QSizeF(widths[page], kPageHeight), page == 0 ? firstPageText : QString::number(page + 1)});
        return test::writePdf(pathOf(name), test::makePdf(pages));
    }

    // One of our own PDFs, with a cover and `contentPages` A4 pages.
    QString writeCoveredPdf(const QString &name, int contentPages)
    {
        QList<DocumentPage> pages;
        for (int i = 0; i < contentPages; ++i) {
            DocumentPageOptions options;
            options.imageBytes = test::makeJpeg(60, 80);
            // The path names no file; the JPEG bytes in the options are what the page brings
            // along.
            pages.append(DocumentPage(QStringLiteral("c%1").arg(i), QStringLiteral("/nonexistent.jpg"), 60, 80,
                                      PageSource::gallery, 0, 0, options));
        }
        // The flag asks for the cover, so two content pages give a PDF of three.
        const QByteArray bytes = run(pdf_.generatePdf(form(), true, pages));
        const QString path = pathOf(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void writeSideFile(const QString &pdfPath, const QByteArray &json)
    {
        // Swaps the four characters of ".pdf" for the side file's ending: "X (1).pdf" gets "X
        // (1).meta.json". The path must therefore end in a three-letter extension.
        QFile file(pdfPath.chopped(4) + QStringLiteral(".meta.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // The widths include the cover: with hasCover, the first one belongs to the cover page, which
    // a load is expected to drop. The number of parts is always written as 3, whatever files a
    // test really creates.
    void writePart(const QString &name, const QList<int> &widths, const char *groupId, int part, bool hasCover = false)
    {
        // A cover made here carries the same label as the covers the generator writes, so the side
        // file and the page text agree.
        const QString path = writePdf(name, widths, hasCover ? QStringLiteral("Competência") : QStringLiteral("1"));
        writeSideFile(path,
                      QStringLiteral(R"({"v":3,"hasCover":%1,"qualities":[],"groupId":"%2","part":%3,"parts":3})")
                          .arg(hasCover ? "true" : "false", groupId)
                          .arg(part)
                          .toUtf8());
    }

    // The pixel widths that pages of these widths in points are rasterised to.
    static QList<int> rasterised(const QList<int> &widths)
    {
        // Asks the reader for the size instead of repeating its scale, so the expected widths
        // follow any change of resolution.
        QList<int> pixels;
        for (const int width : widths)
            pixels.append(PdfReaderService::renderSize(QSizeF(width, kPageHeight)).width());
        return pixels;
    }

    QStringList leftoverPageImages() const
    {
        // Looks for page images directly in the temporary folder; a load has to leave none,
        // whether it succeeds or not.
        return QDir(AppTempDir::path()).entryList({QStringLiteral("pdf_page_*")}, QDir::Files);
    }

    QString folder_;
    // Grows in import order over all loads of a test, so a test with several loads clears it in
    // between when it compares the whole list.
    QList<int> ingestedWidths_;
};

TEST_F(FiledPdfs, EditingOnePartLoadsItsWholeGroupInPartOrder)
{
    // The parts are written out of order, so a load that follows the order of creation would fail
    // the checks below.
    writePart(QStringLiteral("X (3).pdf"), {130}, "g1", 3);
    // The width of 200 is the cover. It must not appear among the imported widths.
    writePart(QStringLiteral("X (1).pdf"), {200, 110, 111}, "g1", 1, true);
    writePart(QStringLiteral("X (2).pdf"), {120, 121}, "g1", 2);
    // Its name fits the series, but its group id differs: the id in the side file decides, not the
    // name.
    writePart(QStringLiteral("X (4).pdf"), {140}, "other", 1);
    writePdf(QStringLiteral("X.pdf"), {150});
    QSignalSpy notified(session_.get(), &DocumentProvider::changed);

    // The load starts from the middle part, so siblings have to be found on both sides of it.
    EXPECT_TRUE(run(session_->loadPdfForEditing(pathOf(QStringLiteral("X (2).pdf")), form())));

    // The first part's cover stays out; the other group's part and the plain base name too.
    EXPECT_EQ(ingestedWidths_, rasterised({110, 111, 120, 121, 130}));
    EXPECT_EQ(session_->pageCount(), 5);
    EXPECT_TRUE(session_->isEditingExisting());
    // All three parts are remembered as the files being edited, not just the one that was opened.
    EXPECT_EQ(DocumentProviderTestAccess::editingPdfPaths(*session_),
              (QStringList{pathOf("X (1).pdf"), pathOf("X (2).pdf"), pathOf("X (3).pdf")}));
    ASSERT_TRUE(session_->formData());
    EXPECT_EQ(session_->formData()->toJson().toJson(), form().toJson().toJson());
    for (const DocumentPage &page : session_->pages()) {
        EXPECT_EQ(page.source(), PageSource::pdf);
        EXPECT_EQ(page.edits().filter(), ImageFilter::original);
    }
    EXPECT_FALSE(session_->uiError());
    EXPECT_FALSE(session_->isProcessing());
    // Loading is the starting point of the history, not a step that could be undone back to an
    // empty document.
    EXPECT_FALSE(session_->canUndo());
    EXPECT_TRUE(leftoverPageImages().isEmpty()) << leftoverPageImages().join(' ').toStdString();
    // Listeners saw the old document until the whole new one was installed.
    EXPECT_GE(notified.count(), 2);
}

TEST_F(FiledPdfs, PartsWithoutSideFilesLoadBySequenceNumber)
{
    // Sorted as text, "Y_10" would come before "Y_2". The expected order 1, 2, 10 holds only if
    // the numbers are compared as numbers.
    writePdf(QStringLiteral("Y_2.pdf"), {102});
    writePdf(QStringLiteral("Y_10.pdf"), {110});
    writePdf(QStringLiteral("Y_1.pdf"), {101});
    // A numbered file with a current side file is no legacy part.
    writePart(QStringLiteral("Y_3.pdf"), {103}, "g", 1);

    EXPECT_TRUE(run(session_->loadPdfForEditing(pathOf(QStringLiteral("Y_2.pdf")), form())));
    EXPECT_EQ(ingestedWidths_, rasterised({101, 102, 110}));
    EXPECT_EQ(DocumentProviderTestAccess::editingPdfPaths(*session_),
              (QStringList{pathOf("Y_1.pdf"), pathOf("Y_2.pdf"), pathOf("Y_10.pdf")}));
}

TEST_F(FiledPdfs, FilesWithoutSiblingsLoadAlone)
{
    struct Case
    {
        const char *name;
        const char *sideFile; // none: legacy
        QStringList neighbours;
    };
    // Three ways to stand alone. Z.pdf has no number itself, so its numbered neighbours are not
    // its parts. The side file of W (2).pdf says it is part 1 of 1, which outweighs the number in
    // the name. V_2024.pdf ends in a number, but V_1.pdf beside it is still not taken as its
    // sibling.
    const Case cases[] = {
        {"Z.pdf", nullptr, {"Z (2).pdf", "Z_3.pdf"}},
        {"W (2).pdf", R"({"v":3,"hasCover":false,"qualities":[],"part":1,"parts":1})", {"W (3).pdf"}},
        {"V_2024.pdf", nullptr, {"V_1.pdf"}},
    };
    for (const Case &c : cases) {
        // The ingest hook appends, so without this the widths of the previous case would be
        // compared as well.
        ingestedWidths_.clear();
        const QString path = writePdf(QString::fromLatin1(c.name), {160});
        if (c.sideFile)
            writeSideFile(path, c.sideFile);
        for (const QString &neighbour : c.neighbours)
            writePdf(neighbour, {170});
        EXPECT_TRUE(run(session_->loadPdfForEditing(path, form()))) << c.name;
        EXPECT_EQ(ingestedWidths_, rasterised({160})) << c.name;
        EXPECT_EQ(DocumentProviderTestAccess::editingPdfPaths(*session_), QStringList{path}) << c.name;
    }
}

TEST_F(FiledPdfs, FiledQualitiesAreTakenWithoutRenderingAgain)
{
    const QString path = writePdf(QStringLiteral("Q.pdf"), {100, 101, 102});
    // Two qualities for three pages: the list may be shorter than the document. The 10 lies below
    // the lowest quality and is raised to 30 on loading.
    writeSideFile(path, R"({"v":3,"hasCover":false,"qualities":[70,10],"part":1,"parts":1})");
    EXPECT_TRUE(run(session_->loadPdfForEditing(path, form())));
    const QList<DocumentPage> pages = session_->pages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].edits().quality(), 70);
    EXPECT_EQ(pages[1].edits().quality(), 30);
    // Without a recorded quality the page keeps the one its size gives.
    EXPECT_EQ(pages[2].edits().quality(), 95);
    // One render for each page. The filed quality is already part of the edits when the page is
    // imported; setting it afterwards would cost further renders.
    EXPECT_EQ(pipeline_.renderCalls, 3);
}

// A PDF without a current side file has a cover only when the setting is on and its first
// page is one of our covers: a PDF made without one keeps every page.
TEST_F(FiledPdfs, LegacyFirstPageIsACoverOnlyWhenItCarriesTheCoverLabel)
{
    const QString plain = writePdf(QStringLiteral("plain.pdf"), {100, 101, 102});
    const QString covered = writeCoveredPdf(QStringLiteral("covered.pdf"), 2);
    // Makes sure the file really has a cover in front of its two content pages, or the cases below
    // would prove nothing.
    ASSERT_EQ(test::pdfPageSizes(covered).size(), 3u);
    struct Case
    {
        QString path;
        bool coverSetting;
        int pages;
    };
    // The plain file keeps its three pages even with the setting on, because its first page lacks
    // the label. The covered file loses its cover with the setting on, 3 - 1 = 2, and keeps all
    // three pages with it off.
    for (const Case &c : {Case{plain, true, 3}, Case{covered, true, 2}, Case{covered, false, 3}}) {
        run(preferences_->save(preference::showCoverPage, c.coverSetting));
        EXPECT_TRUE(run(session_->loadPdfForEditing(c.path, form())));
        EXPECT_EQ(session_->pageCount(), c.pages) << c.path.toStdString() << " cover setting " << c.coverSetting;
    }
}

TEST_F(FiledPdfs, MergeJoinsTheChosenFilesOnlyWithoutTheirCovers)
{
    writePart(QStringLiteral("A (1).pdf"), {200, 110, 111}, "a", 1, true);
    writePart(QStringLiteral("A (2).pdf"), {120}, "a", 2);
    writePart(QStringLiteral("B.pdf"), {200, 130}, "b", 1, true);

    // The files come in the order given, B before A, not sorted by name. A (2).pdf belongs to the
    // same group as A (1).pdf but was not chosen and stays out.
    EXPECT_TRUE(run(session_->loadPdfsForMerge({pathOf("B.pdf"), pathOf("A (1).pdf")}, form())));
    // Both covers, 200 wide, are dropped: B gives 130, A (1) gives 110 and 111.
    EXPECT_EQ(ingestedWidths_, rasterised({130, 110, 111}));
    EXPECT_FALSE(session_->isEditingExisting());
    // A merged document belongs to none of its sources, so no file is marked for being written
    // over.
    EXPECT_TRUE(DocumentProviderTestAccess::editingPdfPaths(*session_).isEmpty());
    EXPECT_TRUE(leftoverPageImages().isEmpty());

    // Files that hold only covers leave the merged document as it was.
    writePart(QStringLiteral("C.pdf"), {200}, "c", 1, true);
    // With the covers taken out no page is left, which is reported as an error of its own that a
    // retry cannot help. The three pages merged before stay.
    EXPECT_FALSE(run(session_->loadPdfsForMerge({pathOf("C.pdf"), pathOf("C.pdf")}, form())));
    ASSERT_TRUE(session_->uiError());
    EXPECT_EQ(session_->uiError()->message, QStringLiteral("Os PDFs escolhidos não têm páginas."));
    EXPECT_FALSE(session_->uiError()->retryable);
    EXPECT_EQ(session_->pageCount(), 3);
}

TEST_F(FiledPdfs, AFailedLoadReportsItselfAndKeepsTheDocument)
{
    // These two pages are what each failed load has to leave in place.
    addPages(2);
    writePdf(QStringLiteral("good.pdf"), {100, 101});
    QFile broken(pathOf(QStringLiteral("broken.pdf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("%PDF-1.4 not really");
    broken.close();

    struct Case
    {
        const char *name;
        std::function<QCoro::Task<bool>()> load;
        QString message;
    };
    // The last case sets a render failure that is not taken back, so a case added after it would
    // run into that failure too.
    const Case cases[] = {
        {"edit a broken file", [&] { return session_->loadPdfForEditing(pathOf("broken.pdf"), form()); },
         QStringLiteral("Não foi possível abrir o PDF para edição")},
        {"edit a missing file", [&] { return session_->loadPdfForEditing(pathOf("missing (2).pdf"), form()); },
         QStringLiteral("Não foi possível abrir o PDF para edição")},
        {"merge with a broken file",
         [&] {
             // The readable file comes first, so that page images of it may already exist when the
             // broken one fails; those have to be removed as well.
             return session_->loadPdfsForMerge({pathOf("good.pdf"), pathOf("broken.pdf")}, form());
         },
         QStringLiteral("Não foi possível juntar os PDFs")},
        {"a page that cannot be imported",
         [&] {
             // Set only when this case runs, so the earlier cases and the two pages added at the
             // start are not affected.
             pipeline_.failRender = [](const QString &, const PageEdits &) { return true; };
             return session_->loadPdfsForMerge({pathOf("good.pdf")}, form());
         },
         QStringLiteral("Não foi possível juntar os PDFs")},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(run(c.load())) << c.name;
        ASSERT_TRUE(session_->uiError()) << c.name;
        // Only the beginning is compared, because the rest of the message depends on the cause.
        EXPECT_TRUE(session_->uiError()->message.startsWith(c.message)) << session_->uiError()->message.toStdString();
        EXPECT_EQ(session_->pageCount(), 2) << c.name;
        EXPECT_FALSE(session_->isEditingExisting()) << c.name;
        EXPECT_FALSE(session_->isProcessing()) << c.name;
        EXPECT_TRUE(leftoverPageImages().isEmpty()) << c.name;
    }
}

// Editing or merging a file that no retry can read says why and offers no retry.
TEST_F(FiledPdfs, AnUnreadableFileSaysWhyWithoutRetry)
{
    addPages(2);
    const QString good = writePdf(QStringLiteral("good.pdf"), {100, 101});
    for (const test::BadPdf &c : test::writeBadPdfs(folder_)) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_FALSE(run(session_->loadPdfForEditing(c.path, form())));
        // The whole error is compared: the start names the operation, the end gives the reason
        // that belongs to the file, and false means no retry.
        EXPECT_EQ(session_->uiError(), (UiError{"Não foi possível abrir o PDF para edição" + c.why, false}));
        EXPECT_FALSE(run(session_->loadPdfsForMerge({good, c.path}, form())));
        EXPECT_EQ(session_->uiError(), (UiError{"Não foi possível juntar os PDFs" + c.why, false}));
        EXPECT_EQ(session_->pageCount(), 2);
        EXPECT_TRUE(leftoverPageImages().isEmpty());
    }
}

TEST_F(FiledPdfs, AResetDuringTheLoadInstallsNothing)
{
    const QString path = writePdf(QStringLiteral("R.pdf"), {100, 101});
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    QCoro::Task<bool> load = session_->loadPdfForEditing(path, form());
    // At this point the PDF has been opened and its first page is waiting in the pipeline, so the
    // reset below hits a load that is well under way.
    ASSERT_TRUE(waitUntil([this] { return pipeline_.heldRenders() > 0; }));
    EXPECT_TRUE(session_->isProcessing());
    session_->clearDocument();
    // The hook goes first, so that a render begun after the release is not held again.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    // The load ends with false but without an error: a reset is not a failure the user has to hear
    // about.
    EXPECT_FALSE(run(std::move(load)));
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_FALSE(session_->uiError());
    EXPECT_FALSE(session_->isEditingExisting());
    EXPECT_FALSE(session_->isProcessing());
    EXPECT_TRUE(leftoverPageImages().isEmpty());
}

TEST_F(FiledPdfs, ALoadWithoutADraftWritesNoneUntilTheFirstChange)
{
    const QString path = writePdf(QStringLiteral("P.pdf"), {100, 101});
    EXPECT_TRUE(run(session_->loadPdfForEditing(path, form())));
    EXPECT_TRUE(session_->isPristine());
    EXPECT_FALSE(DocumentProviderTestAccess::saveTimerActive(*session_));
    // Waits a little longer than the autosave delay, so a save that was scheduled in spite of the
    // check above would have run by now.
    QTest::qWait(int(DocumentProvider::kSaveDelay.count()) + 100);
    EXPECT_FALSE(draftStored());

    EXPECT_TRUE(
        run(session_->updateEditsWith(0, [](const PageEdits &edits) { return edits.copyWith({.rotation = 90}); })));
    EXPECT_FALSE(session_->isPristine());
    // Writes the draft at once instead of waiting for the timer.
    EXPECT_TRUE(run(session_->flushDraft()));
    EXPECT_TRUE(draftStored());

    // Once a draft was written, a new load replaces it at the next autosave.
    EXPECT_TRUE(run(session_->loadPdfForEditing(path, form())));
    // The stored draft still describes the earlier state, so the fresh load counts as unsaved
    // although nobody has edited it yet.
    EXPECT_FALSE(session_->isPristine());
    EXPECT_TRUE(DocumentProviderTestAccess::saveTimerActive(*session_));
}

// Written back through the real pipeline and writer: a PDF made without a cover keeps all
// its pages, and one of our own whose side file was lost loses only its cover.
TEST_F(FiledPdfs, AnEditedFileIsWrittenBackInPlaceWithAllItsContentPages)
{
    // Declared before the session, which holds on to it, so that it is destroyed after it.
    ImagePipelineService pipeline(ImagePipelineService::sharedFullSizeQueue());
    DocumentProvider session(pipeline, *generator_, filed(), compression_, *drafts_, *preferences_,
                             CaptureSourceCleaner::none());
    const QString folder = run(storage_->getDocumentsPath()) + QLatin1Char('/') + form().folderPath();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file lies in the folder and under the base name that the form gives, with a part number
    // added. Saving has to come back to this very path and not to the plain name.
    const QString path = folder + QLatin1Char('/') + form().fileName().chopped(4) + QStringLiteral(" (2).pdf");
    const QString sideFile = path.chopped(4) + QStringLiteral(".meta.json");
    struct Case
    {
        const char *name;
        bool ours;
        int contentPages;
        const char *sideFile; // none: legacy
    };
    for (const Case &c :
         {Case{"made without a cover", false, 3, nullptr}, Case{"ours without its side file", true, 2, nullptr},
          Case{"ours with its side file", true, 2,
               R"({"v":3,"hasCover":true,"qualities":[80,80],"groupId":"g","part":2,"parts":2})"}}) {
        SCOPED_TRACE(c.name);
        // All cases share one path, so the side file written by the previous case would otherwise
        // make a legacy case look current.
        QFile::remove(sideFile);
        if (c.ours)
            writeCoveredPdf(path, c.contentPages);
        else
            writePdf(path, {595, 595, 595});
        if (c.sideFile)
            writeSideFile(path, c.sideFile);
        ASSERT_TRUE(run(session.loadPdfForEditing(path, form())));
        // The first case has no cover to lose and keeps three pages; the other two have three
        // pages in the file, of which two remain.
        ASSERT_EQ(session.pageCount(), c.contentPages);
        ASSERT_TRUE(
            run(session.updateEditsWith(0, [](const PageEdits &edits) { return edits.copyWith({.rotation = 90}); })));

        const std::optional<QString> saved = run(session.generatePdfAndReplace(true));
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, path);
        EXPECT_FALSE(session.isEditingExisting());
        // Saving with the flag set puts one new cover in front. A cover mistaken for content on
        // loading would make this one page too many, a lost content page one too few.
        EXPECT_EQ(test::pdfPageSizes(path).size(), std::size_t(c.contentPages + 1));
        // One JPEG for each content page; the cover adds none.
        EXPECT_EQ(test::pdfJpegImages(path).size(), std::size_t(c.contentPages));
        EXPECT_EQ(test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
        EXPECT_TRUE(test::pdfText(path, 1, 1).contains(QStringLiteral("Competência")));
        // Saving writes a side file even for a PDF that came without one, so the next load no
        // longer has to treat it as legacy.
        EXPECT_TRUE(QFile::exists(sideFile));
    }
    // Shuts the session down while the pipeline and the services it was built from still exist.
    session.dispose();
}

} // namespace
} // namespace paginor
