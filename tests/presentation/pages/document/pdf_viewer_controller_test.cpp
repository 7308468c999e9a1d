/*
 * Checks the PDF viewer's controller: title, page line, arrows, action tiles, and the opening and
 * releasing of the file. The fixture connects it to recording fakes for navigation, sharing,
 * revealing and opening elsewhere. Some tests report page changes by hand, as the view would,
 * while others open real files written to a temporary folder. Closing or leaving through the edit
 * tile releases the document, and after a close no page can be drawn.
 */
#include "presentation/pages/document/pdf_viewer_controller.h"

#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/pdf_tools.h"
#include "support/recording_share_sheet.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paginor::test {
namespace {

struct Fixture
{
    // Both flags default to a host that can do everything; a test passes false to take tiles away.
    explicit Fixture(bool canShare = true, bool canReveal = true)
    {
        FileActions::Services services;
        services.navigator = &navigator;
        services.messages = &messages;
        services.reveal = [this](QString path) -> QCoro::Task<bool> {
            revealed << path;
            co_return true;
        };
        // openAnswer is read when the tile is used, so a test may change it after the fixture is
        // built.
        services.open = [this](QUrl url) -> QCoro::Task<bool> {
            opened << url;
            co_return openAnswer;
        };
        actions.setServices(std::move(services));
        viewer.setServices({
            .navigator = &navigator,
            .messages = &messages,
            .shareSheet = &share,
            .canShare = canShare,
            .canReveal = canReveal,
            .fileActions = &actions,
        });
        // The path is only set, not opened, so tests of arrows and tiles start with no pages
        // loaded.
        viewer.setPath("/docs/Recibos.pdf");
        viewer.setFileName("Recibos.pdf");
    }

    // Keeps the order of the tiles, because the tests compare order as well as presence.
    QStringList tileValues()
    {
        QStringList values;
        for (const QVariant &tile : viewer.tiles())
            values << tile.toMap().value("value").toString();
        return values;
    }

    FakeNavigator navigator;
    TransientMessageQueue messages;
    RecordingShareSheet share;
    FileActions actions;
    // Declared after the navigator, messages, share sheet and file actions it points to, so it
    // goes before them.
    PdfViewerController viewer;
    QStringList revealed;
    QList<QUrl> opened;
    bool openAnswer = true;
};

TEST(PdfViewerController, TitleDropsEveryPdfSuffix)
{
    // The third name shows that a suffix in the middle goes too, and the last that a name without
    // one is left alone.
    const std::pair<const char *, const char *> names[] = {
        {"Recibos.pdf", "Recibos"},
        {"Recibos.pdf.pdf", "Recibos"},
        {"Ata.pdf de março.pdf", "Ata de março"},
        {"Sem extensão", "Sem extensão"},
    };
    Fixture f;
    for (const auto &[name, title] : names) {
        f.viewer.setFileName(QString::fromUtf8(name));
        EXPECT_EQ(f.viewer.title(), QString::fromUtf8(title)) << name;
    }
}

TEST(PdfViewerController, PagesAndArrowsFollowTheView)
{
    Fixture f;
    QSignalSpy requested(&f.viewer, &PdfViewerController::pageRequested);
    // Before loading: no page line, both arrows off.
    EXPECT_EQ(f.viewer.pageText(), "");
    EXPECT_FALSE(f.viewer.canGoPrevious());
    EXPECT_FALSE(f.viewer.canGoNext());
    // With no document loaded, asking for the next page must emit no request.
    f.viewer.nextPage();
    EXPECT_EQ(requested.count(), 0);

    f.viewer.documentLoaded(3);
    EXPECT_EQ(f.viewer.pageText(), "Página 1 de 3");
    EXPECT_FALSE(f.viewer.canGoPrevious());
    EXPECT_TRUE(f.viewer.canGoNext());
    f.viewer.nextPage();
    ASSERT_EQ(requested.count(), 1);
    // Requests count pages from zero while the page line counts from one, so going on from "Página
    // 1" asks for 1.
    EXPECT_EQ(requested[0][0].toInt(), 1);

    // setCurrentPage() counts from one, as the page line does. From page 3 the previous one is
    // page 2, which the request below names as 1.
    f.viewer.setCurrentPage(3);
    EXPECT_EQ(f.viewer.pageText(), "Página 3 de 3");
    EXPECT_TRUE(f.viewer.canGoPrevious());
    EXPECT_FALSE(f.viewer.canGoNext());
    f.viewer.previousPage();
    EXPECT_EQ(requested.last()[0].toInt(), 1);
}

TEST(PdfViewerController, TilesFollowTheHostAndTheCaller)
{
    Fixture all(true, true);
    EXPECT_EQ(all.tileValues(), (QStringList{"share", "reveal", "open"}));
    all.viewer.setHasEdit(true);
    // The edit tile takes its place between share and reveal instead of being added at the end.
    EXPECT_EQ(all.tileValues(), (QStringList{"share", "edit", "reveal", "open"}));

    Fixture bare(false, false);
    bare.viewer.setHasEdit(false);
    EXPECT_EQ(bare.tileValues(), QStringList{"open"});
    EXPECT_EQ(bare.viewer.tiles().first().toMap().value("label"), "Abrir externo");
}

TEST(PdfViewerController, TilesDoTheirWork)
{
    Fixture f;
    f.viewer.trigger("share", 800, 600);
    ASSERT_EQ(f.share.shared.size(), 1);
    EXPECT_EQ(f.share.shared[0].paths, QStringList{"/docs/Recibos.pdf"});
    EXPECT_EQ(f.share.shared[0].origin, QRect(0, 0, 800, 300));

    f.viewer.trigger("reveal");
    EXPECT_EQ(f.revealed, QStringList{"/docs/Recibos.pdf"});

    // Makes the outside opening fail, which has to end in a message to the user.
    f.openAnswer = false;
    f.viewer.trigger("open");
    EXPECT_EQ(f.opened, QList<QUrl>{QUrl::fromLocalFile("/docs/Recibos.pdf")});
    EXPECT_EQ(f.messages.currentText(), "Não foi possível abrir o PDF externamente.");

    // "Editar" is only there when the caller offers it.
    f.viewer.trigger("edit");
    // The trigger is ignored while hasEdit is off, even though its name is known.
    EXPECT_TRUE(f.navigator.popped.isEmpty());
    f.viewer.setHasEdit(true);
    f.viewer.trigger("edit");
    EXPECT_EQ(f.navigator.popped, QList<QVariant>{QVariant("edit")});
    // Choosing edit closes the screen with "edit" as its answer and has already let go of the
    // document.
    EXPECT_TRUE(f.viewer.released());
    // The screen going away after that lets nothing go twice.
    f.viewer.close();
    EXPECT_EQ(f.viewer.releaseCount(), 1);
}

TEST(PdfViewerController, OpensTheFileAndDrawsItsPagesUntilReleased)
{
    QTemporaryDir folder;
    const QString path = writePdf(folder.filePath("three.pdf"), makePdf(3));
    Fixture f;
    f.viewer.setPath(path);
    // The page count is checked on the next line with no wait, so open() must have finished
    // loading when it returns.
    f.viewer.open();
    EXPECT_EQ(f.viewer.pageCount(), 3);
    EXPECT_EQ(f.viewer.pageText(), "Página 1 de 3");
    EXPECT_FALSE(f.messages.hasCurrent());
    // Fitted inside the box, keeping the page's shape.
    const QImage page = f.viewer.renderPage(2, QSize(300, 300));
    // The pages are taller than wide: in a 300 by 300 box the height fills it and the width stays
    // below 300.
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.height(), 300);
    EXPECT_LT(page.width(), 300);
    // Pages are drawn by index from zero, so 3 is just past the end of a three-page file and gives
    // a null image.
    EXPECT_TRUE(f.viewer.renderPage(3, QSize(300, 300)).isNull());

    f.viewer.close();
    EXPECT_TRUE(f.viewer.renderPage(0, QSize(300, 300)).isNull());
}

// The message says why the file does not open, so the user does not try again in vain.
TEST(PdfViewerController, ALoadFailureSaysWhyOnlyWhileShown)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.pdf");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the PDF signature but has no valid document behind it, so a check of
    // the first bytes alone would accept it.
    file.write("%PDF-1.4 not really");
    file.close();
    QList<BadPdf> cases = writeBadPdfs(folder.path());
    cases.append({"not really a PDF", broken, false, ": o arquivo está danificado ou não é um PDF."});
    cases.append({"missing", folder.filePath("missing.pdf"), false, ": o arquivo não foi encontrado."});
    for (const BadPdf &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new fixture for each case, so that a message left by the one before cannot satisfy the
        // check.
        Fixture f;
        f.viewer.setPath(c.path);
        f.viewer.open();
        EXPECT_EQ(f.messages.currentText(), "Não foi possível carregar o PDF" + c.why);
        EXPECT_EQ(f.viewer.pageText(), "");
        EXPECT_FALSE(f.viewer.canGoNext());
        // Opening in another application stays on offer when the viewer itself cannot load the
        // file.
        EXPECT_EQ(f.tileValues().last(), "open");
    }

    Fixture gone;
    // Hidden before open(), so the same missing file that gave a message above now gives none.
    gone.navigator.shown = false;
    gone.viewer.setPath(folder.filePath("missing.pdf"));
    gone.viewer.open();
    EXPECT_FALSE(gone.messages.hasCurrent());
}

} // namespace
} // namespace paginor::test
