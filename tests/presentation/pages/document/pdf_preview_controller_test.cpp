/*
 * Checks the result screen shown after a PDF is generated: file names and sizes, sharing,
 * revealing, and the ways out of the screen. The fixture wires the controller to a real session
 * and to fakes that record what they are asked. A test calls onHost() first, then sets the path,
 * and has to wait for the sizes before reading them, since they arrive later than the file list.
 */
#include "presentation/pages/document/pdf_preview_controller.h"

#include "core/utils/byte_size.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/filing_fakes.h"
#include "support/recording_share_sheet.h"

#include <QFile>

namespace paginor::test {
namespace {

// The result screen over a real session whose generator writes the parts a test asks for.
class Preview : public SessionTest
{
protected:
    Preview()
        : writer_(pdf_)
    {
        useGenerator(*storage_, writer_, recognizer_);
        writer_.fakeBytes = true;
    }

    // Gives the controller its services, so it must run before a test uses preview_. One set of
    // capabilities feeds both the share sheet and the two flags, which keeps them in agreement.
    void onHost(const PlatformCapabilities &capabilities)
    {
        sheet_ = std::make_unique<RecordingShareSheet>(capabilities);
        FileActions::Services fileServices;
        fileServices.navigator = &navigator_;
        fileServices.messages = &messages_;
        // The path is taken by value, so the coroutine frame owns its copy.
        fileServices.reveal = [this](QString path) -> QCoro::Task<bool> {
            revealed_ << path;
            co_return true;
        };
        actions_.setServices(fileServices);
        PdfPreviewController::Services services;
        services.document = session_.get();
        services.navigator = &navigator_;
        services.shareSheet = sheet_.get();
        services.canShare = capabilities.canShare;
        services.canReveal = capabilities.canRevealInFolder;
        services.fileActions = &actions_;
        services.refreshHome = [this] { ++refreshes_; };
        preview_.setServices(services);
    }

    // A generated document of `parts` files, one page each.
    QStringList generateParts(int parts)
    {
        // One entry per file, each of one page: 3 parts give the list 1, 1, 1, which matches the 3
        // pages added next.
        writer_.split = QList<int>(parts, 1);
        addPages(parts);
        session_->setFormData(form());
        EXPECT_TRUE(run(session_->generatePdf(false, false)));
        return session_->generatedPdfPaths();
    }

    // The content is filler and not a PDF, because the tests using it look only at name and size.
    // The QFile closes on return, which flushes the bytes before anything measures the file.
    QString writeFile(const QString &name, qsizetype size) const
    {
        const QString path = root_.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return path;
    }

    QStringList details() const
    {
        QStringList lines;
        for (const QVariant &card : preview_.files())
            lines << card.toMap().value("detail").toString();
        return lines;
    }

    bool waitForSizes()
    {
        return waitUntil([this] { return preview_.sizesRead(); });
    }

    PartsWriter writer_;
    NoopTextRecognition recognizer_;
    FakeNavigator navigator_;
    TransientMessageQueue messages_;
    std::unique_ptr<RecordingShareSheet> sheet_;
    FileActions actions_;
    // Declared after the navigator, the sheet and the file actions it is given pointers to, so it
    // is destroyed before them.
    PdfPreviewController preview_;
    QStringList revealed_;
    int refreshes_ = 0;
};

TEST_F(Preview, OneFileFromTheGeneratedPathAlone)
{
    onHost(PlatformCapabilities::forMacos());
    // No parts listed by the session: the path the generation answered stands alone.
    const QString path = writeFile(QStringLiteral("Ata.pdf.pdf"), 5 * 1048576 / 2);
    // The file holds 2621440 bytes, which at 1048576 bytes to the megabyte reads as 2.5 MB below.
    preview_.setPdfPath(path);

    EXPECT_EQ(preview_.paths(), QStringList{path});
    EXPECT_EQ(preview_.headline(), "PDF gerado com sucesso!");
    EXPECT_FALSE(preview_.isSplit());
    EXPECT_EQ(preview_.shareLabel(), "Compartilhar");
    ASSERT_TRUE(waitForSizes());
    ASSERT_EQ(preview_.files().size(), 1);
    EXPECT_EQ(preview_.files().first().toMap().value("name"), "Ata");
    EXPECT_EQ(details(), QStringList{"2.5 MB"});
}

TEST_F(Preview, SplitDocumentListsEveryPart)
{
    onHost(PlatformCapabilities::forMacos());
    const QStringList parts = generateParts(3);
    ASSERT_EQ(parts.size(), 3);
    preview_.setPdfPath(parts.first());

    EXPECT_EQ(preview_.paths(), parts);
    EXPECT_EQ(preview_.headline(), "3 PDFs gerados com sucesso!");
    EXPECT_TRUE(preview_.isSplit());
    EXPECT_EQ(preview_.shareLabel(), "Compartilhar todos");
    ASSERT_TRUE(waitForSizes());
    // The expected text comes from the file on disk, so the check does not depend on how many
    // bytes the writer produces.
    const QString size = megabytesTextOfBytes(QFileInfo(parts[1]).size());
    // Part numbers count from one: index 1 is "Parte 2".
    EXPECT_EQ(details()[1], size + " • Parte 2 de 3");
    EXPECT_TRUE(details()[0].endsWith(" • Parte 1 de 3"));
    EXPECT_TRUE(details()[2].endsWith(" • Parte 3 de 3"));
    EXPECT_FALSE(preview_.files()[0].toMap().value("name").toString().contains(".pdf"));

    preview_.shareAll(800, 600);
    preview_.shareFile(1, 800, 600);
    ASSERT_EQ(sheet_->shared.size(), 2);
    EXPECT_EQ(sheet_->shared[0].paths, parts);
    // The sheet is anchored to the full width and upper half of the 800 by 600 area passed in.
    EXPECT_EQ(sheet_->shared[0].origin, QRect(0, 0, 800, 300));
    EXPECT_EQ(sheet_->shared[1].paths, QStringList{parts[1]});
    run(preview_.revealTask());
    // Revealing a split document points at its first part alone.
    EXPECT_EQ(revealed_, QStringList{parts.first()});
}

TEST_F(Preview, SizesCountZeroUntilReadAndForMissingFiles)
{
    onHost(PlatformCapabilities::forLinux());
    const QString missing = root_.path() + QStringLiteral("/gone.pdf");
    preview_.setPdfPath(missing);
    // Read before the sizes arrive; the same text after the wait shows that a missing file ends
    // the reading as zero and does not hold it up.
    EXPECT_EQ(details(), QStringList{"0.0 MB"});
    ASSERT_TRUE(waitForSizes());
    EXPECT_EQ(details(), QStringList{"0.0 MB"});
}

TEST_F(Preview, LinuxOffersNoSharing)
{
    onHost(PlatformCapabilities::forLinux());
    preview_.setPdfPath(writeFile(QStringLiteral("Ata.pdf"), 10));
    EXPECT_FALSE(preview_.canShare());
    EXPECT_TRUE(preview_.canReveal());
    // Called although canShare() is false: the controller itself must refuse, not just hide the
    // buttons.
    preview_.shareAll(800, 600);
    preview_.shareFile(0, 800, 600);
    EXPECT_TRUE(sheet_->shared.isEmpty());
}

TEST_F(Preview, FinishingClosesTheDocumentAndLeavesHomeAlone)
{
    onHost(PlatformCapabilities::forLinux());
    const QStringList parts = generateParts(2);
    preview_.setPdfPath(parts.first());

    // Going back to editing replaces this screen and keeps the session's two pages, unlike
    // finish() below, which empties the session.
    preview_.continueEditing();
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.opened[0].kind, FakeNavigator::Kind::replace);
    EXPECT_EQ(navigator_.opened[0].screen.route, Route::documentPages);
    EXPECT_EQ(session_->pageCount(), 2);

    preview_.finish();
    EXPECT_EQ(session_->pageCount(), 0);
    EXPECT_EQ(refreshes_, 1);
    ASSERT_EQ(navigator_.opened.size(), 2);
    EXPECT_EQ(navigator_.opened[1].kind, FakeNavigator::Kind::replaceAll);
    EXPECT_EQ(navigator_.opened[1].screen.route, Route::home);

    // A screen on its way out does nothing.
    navigator_.shown = false;
    preview_.finish();
    preview_.continueEditing();
    EXPECT_EQ(navigator_.opened.size(), 2);
    EXPECT_EQ(refreshes_, 1);
}

TEST(PdfPreviewNames, LoseEveryPdfSuffix)
{
    struct Case
    {
        const char *path;
        const char *name;
    };
    // The suffix is removed wherever it stands, not only at the end: "x.pdfa.pdf" loses ".pdf"
    // twice and leaves "xa".
    for (const Case &c :
         {Case{"/d/Ata.pdf.pdf", "Ata"}, Case{"/d/ATA_2024 (2).pdf", "ATA_2024 (2)"}, Case{"/d/x.pdfa.pdf", "xa"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PdfPreviewController::displayName(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
    }
}

} // namespace
} // namespace paginor::test
