/*
 * Follows the home page's ways into a document: new, resumed draft, edited PDF and merged PDFs. A
 * task of the controller may ask a dialog, restores or ingests pages into the session and pushes
 * the form or the page grid, then stays suspended until that screen is popped. The tests therefore
 * hold the task, look at the navigator's records, call popWith and then run the task to its end.
 * Session, draft store, pipeline and navigator are shared through the fixture, and a draft has to
 * be stored and its summary loaded before a test can resume it.
 */
#include "presentation/pages/home/home_page_controller.h"

#include "infrastructure/services/pdf/pdf_reader_service.h"
#include "presentation/models/file_record.h"
#include "presentation/pages/form/document_form_exit.h"
#include "presentation/pages/home/home_files_controller.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/session_fixture.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/pdf_tools.h"
#include "support/recording_dialog_presenter.h"

#include <QDir>
#include <QImageReader>
#include <QJsonObject>
#include <QTest>

namespace paginor::test {
namespace {

const QString kKeep = QStringLiteral("keep");
const QString kDiscard = QStringLiteral("discard");

// The home screen's ways into a document, over a real session and its draft store; the
// form, the page grid and the dialogs are the fakes'.
class HomeDocuments : public SessionTest
{
protected:
    HomeDocuments()
        : home_(*storage_)
    {
        folder_ = root_.path() + QStringLiteral("/filed");
        QDir().mkpath(folder_);
        // Notes the pixel width of a page's source as the pipeline takes it in; the merge test
        // gives its files different widths and reads the page order from this list.
        pipeline_.onIngest = [this](const QString &source) {
            ingestedWidths_.append(QImageReader(source).size().width());
        };
        HomeFilesController::Services files;
        files.home = &home_;
        files.navigator = &navigator_;
        files.dialogs = &dialogs_;
        files.messages = &messages_;
        files.filePrefix = [] { return QStringLiteral("BR"); };
        files_.setServices(std::move(files));
        controller_.setServices({
            .home = &home_,
            .navigator = &navigator_,
            .dialogs = &dialogs_,
            .messages = &messages_,
        });
        // The lambda reads batchAvailable_ when it is asked, so a test can switch the batch mode
        // on midway without setting the services again.
        controller_.setDocumentServices(*session_, [this] { return batchAvailable_; });
        controller_.setFiles(&files_);
    }

    // A closed document whose draft is stored, as the home screen finds it.
    void storeDraft(int pages = 2)
    {
        // The order matters: the pages are flushed to the store while the document is still open,
        // the document is then closed without dropping its draft, and the summary is loaded last
        // because that is what tells whether a draft is there.
        session_->setFormData(form());
        addPages(pages);
        ASSERT_TRUE(run(session_->flushDraft()));
        session_->closeKeepingDraft();
        run(session_->loadDraftSummary());
        ASSERT_TRUE(session_->draftSummary());
        pipeline_.ingestCalls = 0;
    }

    // A filed PDF in the house's month folder whose pages are `width` points wide.
    PdfFileInfo filedPdf(const QString &name, int pages, int width)
    {
        // The record is given no prefix or house number of its own here; the values the form shows
        // later can come from the file name alone.
        PdfFileInfo file;
        file.path = folder_ + QLatin1Char('/') + name;
        file.name = name;
        file.department = QStringLiteral("TESOURARIA");
        file.year = 2024;
        file.month = QStringLiteral("MARCO");
        writePdf(file.path, makePdf(pages, QSizeF(width, 400)));
        return file;
    }

    static bool isForm(const FakeNavigator::Opened &opened)
    {
        return opened.kind == FakeNavigator::Kind::push && opened.screen.route == Route::documentForm;
    }
    static bool isPages(const FakeNavigator::Opened &opened)
    {
        return opened.kind == FakeNavigator::Kind::push && opened.screen.route == Route::documentPages;
    }
    // The form data travels as a map in the screen's properties; going back through JSON gives the
    // typed form to compare.
    static DocumentFormData formOf(const FakeNavigator::Opened &opened)
    {
        return DocumentFormData::fromJson(
            QJsonObject::fromVariantMap(opened.screen.properties.value("formData").toMap()));
    }

    HomeProvider home_;
    FakeNavigator navigator_;
    RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    HomeFilesController files_;
    HomePageController controller_;
    bool batchAvailable_ = false;
    QString folder_;
    QList<int> ingestedWidths_;
};

TEST_F(HomeDocuments, ANewDocumentSettlesTheDraftFirstUnlessTheBatchModeIsAvailable)
{
    // No draft: the form at once, its draft check not deferred.
    auto fresh = controller_.startNewDocumentTask();
    // The task runs on its own up to the pushed screen, so the record is there before run is
    // called; run would not return until popWith has closed the screen.
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_TRUE(isForm(navigator_.opened[0]));
    EXPECT_FALSE(navigator_.opened[0].screen.properties.value("formData").isValid());
    EXPECT_EQ(navigator_.opened[0].screen.properties.value("deferDraftConflict"), QVariant(false));
    EXPECT_TRUE(dialogs_.asked.isEmpty());
    navigator_.popWith();
    run(std::move(fresh));

    storeDraft();
    // Keeping the draft reopens its pages instead of the form.
    dialogs_.answers = {QVariant(kKeep)};
    auto keeping = controller_.startNewDocumentTask();
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(dialogs_.lastFooter(), (QStringList{"Começar novo", "Continuar documento"}));
    // The question comes at once, but the pages are restored over the event loop, hence the wait.
    ASSERT_TRUE(waitUntil([this] { return navigator_.opened.size() == 2; }));
    EXPECT_TRUE(isPages(navigator_.opened[1]));
    EXPECT_EQ(session_->pageCount(), 2);
    navigator_.popWith();
    run(std::move(keeping));
    EXPECT_EQ(navigator_.opened.size(), 2);

    // Dismissed: nothing opens. Discarded: the draft goes, then the form.
    session_->closeKeepingDraft();
    run(session_->loadDraftSummary());
    // The queued answer was used up above, so this dialog ends without one, the same as a
    // dismissal.
    run(controller_.startNewDocumentTask());
    EXPECT_EQ(navigator_.opened.size(), 2);
    dialogs_.answers = {QVariant(kDiscard)};
    auto discarding = controller_.startNewDocumentTask();
    ASSERT_EQ(navigator_.opened.size(), 3);
    EXPECT_TRUE(isForm(navigator_.opened[2]));
    EXPECT_FALSE(session_->draftSummary());
    navigator_.popWith();
    run(std::move(discarding));

    // With the batch mode available the form settles the draft itself.
    storeDraft();
    batchAvailable_ = true;
    const int asked = int(dialogs_.asked.size());
    // A draft is stored again, yet no question is added: the decision passes to the form through
    // deferDraftConflict.
    auto deferred = controller_.startNewDocumentTask();
    EXPECT_EQ(dialogs_.asked.size(), asked);
    ASSERT_EQ(navigator_.opened.size(), 4);
    EXPECT_TRUE(isForm(navigator_.opened[3]));
    EXPECT_EQ(navigator_.opened[3].screen.properties.value("deferDraftConflict"), QVariant(true));
    // The form answers that the user kept the draft: it is resumed.
    navigator_.popWith(QVariant(QStringLiteral("continueDraft")));
    ASSERT_TRUE(waitUntil([this] { return navigator_.opened.size() == 5; }));
    EXPECT_TRUE(isPages(navigator_.opened[4]));
    navigator_.popWith();
    run(std::move(deferred));
}

TEST_F(HomeDocuments, TheDraftCardOpensOnceAndAlwaysReleasesItsGuard)
{
    // Nothing stored: restoring answers false and the guard is released.
    run(controller_.continueDraftTask());
    EXPECT_FALSE(controller_.openingDraft());
    EXPECT_TRUE(navigator_.opened.isEmpty());

    storeDraft(3);
    auto first = controller_.continueDraftTask();
    auto second = controller_.continueDraftTask();
    // The first task holds the guard while it restores the three pages, so the second ends without
    // a push and can be run to its end while the first is still waiting.
    EXPECT_TRUE(controller_.openingDraft());
    ASSERT_TRUE(waitUntil([this] { return !navigator_.opened.isEmpty(); }));
    run(std::move(second));
    // Leaves time for a late second push to show up before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(navigator_.opened.size(), 1);
    navigator_.popWith();
    run(std::move(first));
    EXPECT_FALSE(controller_.openingDraft());
    EXPECT_EQ(navigator_.opened.size(), 1);

    // The home screen went away while the pages were shown: the guard is released too.
    session_->closeKeepingDraft();
    run(session_->loadDraftSummary());
    auto gone = controller_.continueDraftTask();
    ASSERT_TRUE(waitUntil([this] { return navigator_.opened.size() == 2; }));
    // Has to precede popWith, which lets the task resume: it then finds the home screen gone.
    navigator_.shown = false;
    navigator_.popWith();
    run(std::move(gone));
    EXPECT_FALSE(controller_.openingDraft());
}

TEST_F(HomeDocuments, DiscardingTheDraftAsksFirst)
{
    storeDraft();
    // False is the cancel button and the empty QVariant a dismissal; both must leave the draft
    // stored.
    for (const QVariant &answer : {QVariant(false), QVariant()}) {
        dialogs_.answers = {answer};
        run(controller_.discardDraftTask());
        EXPECT_TRUE(session_->draftSummary());
    }
    const DialogRequest &asked = dialogs_.asked.last();
    EXPECT_EQ(asked.title, QStringLiteral("Descartar documento?"));
    EXPECT_EQ(asked.message, QStringLiteral("As páginas capturadas serão apagadas."));
    EXPECT_EQ(dialogs_.lastFooter(), (QStringList{"Cancelar", "Descartar"}));
    EXPECT_TRUE(asked.buttons.last().destructive);

    dialogs_.answers = {QVariant(true)};
    run(controller_.discardDraftTask());
    EXPECT_FALSE(session_->draftSummary());
}

TEST_F(HomeDocuments, EditingAFileOfAnotherPrefixAsksWhichToUse)
{
    const PdfFileInfo file = filedPdf(QStringLiteral("AB 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf"), 2, 300);
    struct Case
    {
        const char *name;
        QVariant answer;
        std::optional<QString> prefix; // none: abandoned before anything is loaded
    };
    const Case cases[] = {
        {"keep the file's", QVariant(QStringLiteral("AB")), QStringLiteral("AB")},
        {"update to the stored", QVariant(QStringLiteral("BR")), QStringLiteral("BR")},
        {"cancel", QVariant(), std::nullopt},
    };
    for (const Case &c : cases) {
        // Without this the pages and records of the previous case would count in this one: the
        // page count of 2 and opened[0] must belong to the current case alone.
        session_->clearDocument();
        navigator_.opened.clear();
        dialogs_.answers = {c.answer};
        auto editing = controller_.editPdfTask(file);
        const DialogRequest &asked = dialogs_.asked.last();
        EXPECT_EQ(asked.title, QStringLiteral("Atualizar Prefixo?")) << c.name;
        EXPECT_EQ(asked.message,
                  QStringLiteral("Este arquivo foi criado com o prefixo \"AB\", mas seu prefixo atual "
                                 "configurado é \"BR\".\n\nQual prefixo você deseja usar para este "
                                 "documento?"))
            << c.name;
        EXPECT_EQ(dialogs_.lastFooter(), (QStringList{"Cancelar", "Manter \"AB\"", "Atualizar para \"BR\""})) << c.name;
        EXPECT_EQ(asked.buttons.last().emphasis, ButtonEmphasis::Filled) << c.name;
        if (!c.prefix) {
            run(std::move(editing));
            EXPECT_TRUE(navigator_.opened.isEmpty()) << c.name;
            EXPECT_EQ(session_->pageCount(), 0) << c.name;
            continue;
        }
        ASSERT_TRUE(waitUntil([this] { return !navigator_.opened.isEmpty(); })) << c.name;
        // The loading progress must be closed before the form is pushed, or it would still be open
        // with the form on screen.
        EXPECT_TRUE(dialogs_.openProgresses.isEmpty()) << c.name;
        EXPECT_EQ(dialogs_.progressMessages.last(), HomePageController::kLoadingPages) << c.name;
        EXPECT_EQ(session_->pageCount(), 2) << c.name;
        ASSERT_TRUE(isForm(navigator_.opened[0])) << c.name;
        EXPECT_EQ(navigator_.opened[0].screen.properties.value("deferDraftConflict"), QVariant(false)) << c.name;
        EXPECT_EQ(formOf(navigator_.opened[0]).filePrefix(), *c.prefix) << c.name;
        navigator_.popWith();
        run(std::move(editing));
    }

    // A batch file is never edited.
    PdfFileInfo batch = file;
    batch.isPiedade = true;
    // The batch copy has the same AB name, so without the early stop the prefix question would be
    // asked again and raise the count.
    const int asked = int(dialogs_.asked.size());
    run(controller_.editPdfTask(batch));
    EXPECT_EQ(dialogs_.asked.size(), asked);
}

TEST_F(HomeDocuments, MergingLoadsTheFilesInSelectionOrderNamedAfterTheFirst)
{
    // Widths tell the files apart after rendering, and c has two pages, so its pages must also
    // stay together.
    const PdfFileInfo a = filedPdf(QStringLiteral("BR 22-0001 TESOURARIA A MARCO 2024.pdf"), 1, 200);
    const PdfFileInfo b = filedPdf(QStringLiteral("BR 22-0002 TESOURARIA B MARCO 2024.pdf"), 1, 300);
    const PdfFileInfo c = filedPdf(QStringLiteral("BR 22-0003 TESOURARIA C MARCO 2024.pdf"), 2, 400);
    PdfFileInfo batch = filedPdf(QStringLiteral("000123_000456_env_MARCO_2024.pdf"), 1, 500);
    batch.isPiedade = true;
    const QList<PdfFileInfo> folder{a, b, c, batch};

    // One file (and a batch file, which never counts) is not enough.
    files_.toggleFileSelection(FileRecord::toMap(c));
    files_.toggleFileSelection(FileRecord::toMap(batch));
    run(controller_.mergeSelectedTask(folder));
    EXPECT_TRUE(navigator_.opened.isEmpty());

    // Selected as c, a, b while the folder lists a, b, c; the order of selection decides.
    files_.enterSelectionMode(FileRecord::toMap(c));
    files_.toggleFileSelection(FileRecord::toMap(a));
    files_.toggleFileSelection(FileRecord::toMap(b));
    ASSERT_TRUE(files_.selectionMode());
    auto merging = controller_.mergeSelectedTask(folder);
    ASSERT_TRUE(waitUntil([this] { return !navigator_.opened.isEmpty(); }));
    // c gives 400 twice, then a gives 200 and b 300. Widths are in points, so renderSize turns
    // them into the pixels seen by the pipeline, and a page of the batch file, 500 wide, would be
    // a mismatch.
    QList<int> expected;
    for (const int width : {400, 400, 200, 300})
        expected << PdfReaderService::renderSize(QSizeF(width, 400)).width();
    EXPECT_EQ(ingestedWidths_, expected);
    ASSERT_TRUE(isForm(navigator_.opened[0]));
    // Taken from c, the first selected, and not from a, the first in the folder.
    EXPECT_EQ(formOf(navigator_.opened[0]).houseNumber(), QStringLiteral("22-0003"));
    // Selection mode ends before the form is closed, so returning from the form finds a plain
    // list.
    EXPECT_FALSE(files_.selectionMode());
    navigator_.popWith();
    run(std::move(merging));
}

} // namespace
} // namespace paginor::test
