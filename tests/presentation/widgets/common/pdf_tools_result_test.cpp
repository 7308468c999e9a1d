/*
 * Checks the sheet shown once PDF files are saved, first its state alone and then the whole call
 * that shows it. The state tests read the texts and the available actions from the file paths, the
 * failed page count and the callbacks given. The call tests script the sheet's answer with a
 * recording presenter and look at which callbacks ran, so no QML is loaded and no file needs to
 * exist.
 */
#include "presentation/widgets/common/pdf_tools_result.h"

#include "support/recording_dialog_presenter.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(PdfToolsResultSheetState, TextsFollowTheCountsOfFilesAndFailedPages)
{
    struct Case
    {
        int files;
        int failedPages;
        // Held as UTF-8 bytes because of the accents, hence fromUtf8 in the comparisons.
        const char *headline;
        const char *warning;
    };
    const Case cases[] = {
        {1, 0, "1 arquivo salvo", ""},
        {1, 1, "1 arquivo salvo", "Não foi possível reconhecer o texto de 1 página. O PDF foi salvo normalmente."},
        {3, 4, "3 arquivos salvos",
         "Não foi possível reconhecer o texto de 4 páginas. Os arquivos foram salvos normalmente."},
    };
    for (const Case &c : cases) {
        QStringList paths;
        // Numbered from 1, so the first name is "DOC (1).pdf" even for a single file.
        for (int i = 1; i <= c.files; ++i)
            paths << QStringLiteral("/home/u/Paginor/ADM/2024/MARCO/DOC (%1).pdf").arg(i);
        const PdfToolsResultSheetState state("ADM/2024/MARCO", c.failedPages, paths, {});
        EXPECT_EQ(state.headline(), QString::fromUtf8(c.headline));
        EXPECT_EQ(state.ocrWarning(), QString::fromUtf8(c.warning));
        EXPECT_EQ(state.folderLine(), "em Paginor/ADM/2024/MARCO");
        EXPECT_EQ(state.names().size(), c.files);
        EXPECT_EQ(state.names().first(), "DOC (1).pdf");
    }
}

// Stands in for the host's actions and keeps the arguments of each call, so a test can tell which
// ran and with what.
struct Recorder
{
    // The callbacks hold a pointer to this recorder, so it must outlive whatever keeps them. They
    // take their arguments by value, which gives each coroutine its own copy.
    PdfToolsResultActions actions(bool withShare, bool withReveal)
    {
        PdfToolsResultActions a;
        // Without the flag the callback stays unset, and that is how the state learns that the
        // host lacks the action.
        if (withShare)
            a.share = [this](QStringList paths) -> QCoro::Task<void> {
                shared << paths;
                co_return;
            };
        if (withReveal)
            a.reveal = [this](QString path) -> QCoro::Task<void> {
                revealed << path;
                co_return;
            };
        a.open = [this](QString name, QString path) -> QCoro::Task<void> {
            opened << name + "|" + path;
            co_return;
        };
        return a;
    }

    QList<QStringList> shared;
    QStringList revealed;
    QStringList opened;
};

TEST(PdfToolsResultSheetState, HiddenActionsFollowTheHostAndOpenNeedsOneFile)
{
    Recorder recorder;
    const PdfToolsResultSheetState bare("A", 0, {"/d/A.pdf"}, recorder.actions(false, false));
    EXPECT_FALSE(bare.canShare());
    EXPECT_FALSE(bare.canReveal());
    // Opening depends on the number of files: one here allows it, two below do not, although the
    // open callback is set in both.
    EXPECT_TRUE(bare.canOpen());

    PdfToolsResultSheetState several("A", 0, {"/d/A (1).pdf", "/d/A (2).pdf"}, recorder.actions(true, true));
    EXPECT_TRUE(several.canShare());
    EXPECT_TRUE(several.canReveal());
    EXPECT_FALSE(several.canOpen());
    // Sharing hands over all the paths in one call, while revealing passes just the first.
    several.share();
    several.reveal();
    EXPECT_EQ(recorder.shared, (QList<QStringList>{{"/d/A (1).pdf", "/d/A (2).pdf"}}));
    EXPECT_EQ(recorder.revealed, QStringList{"/d/A (1).pdf"});
}

TEST(ShowPdfToolsResult, OpenClosesTheSheetThenOpensTheOneFile)
{
    Recorder recorder;
    test::RecordingDialogPresenter dialogs;
    // A true answer is the sheet closing with a request to open the file.
    dialogs.answers = {true};
    test::runTask(showPdfToolsResult(dialogs, recorder.actions(false, true), "ADM/2024/MARCO", 0,
                                     {"/home/u/Paginor/ADM/2024/MARCO/DOC.pdf"}));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().kind, DialogRequest::Kind::sheet);
    EXPECT_EQ(dialogs.asked.first().content.fileName(), "PdfToolsResultSheet.qml");
    // The name passed along is the path's last part, with its extension.
    EXPECT_EQ(recorder.opened, QStringList{"DOC.pdf|/home/u/Paginor/ADM/2024/MARCO/DOC.pdf"});
}

TEST(ShowPdfToolsResult, ClosingOpensNothingAndSeveralFilesNeverOpen)
{
    Recorder recorder;
    test::RecordingDialogPresenter dialogs;
    // Answers are taken in order: the empty one closes the first sheet, and the true one asks to
    // open from a sheet of two files, which is ignored.
    dialogs.answers = {QVariant(), true};
    test::runTask(showPdfToolsResult(dialogs, recorder.actions(true, true), "A", 0, {"/d/A.pdf"}));
    test::runTask(showPdfToolsResult(dialogs, recorder.actions(true, true), "A", 0, {"/d/A (1).pdf", "/d/A (2).pdf"}));
    EXPECT_TRUE(recorder.opened.isEmpty());
    // Both sheets were shown, so nothing opened because of the answers and not because a call
    // ended early.
    EXPECT_EQ(dialogs.asked.size(), 2);
}

} // namespace
} // namespace paginor
