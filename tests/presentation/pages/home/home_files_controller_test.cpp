/*
 * Exercises the controller behind a month folder's file list: selecting, sharing, opening,
 * deleting, choosing a file-name prefix and splitting PDFs. A fixture fills a fake storage with
 * four files, loads a real HomeProvider from it and hands the controller services that record each
 * request and give back scripted answers. Tests set those answers first, run the controller's
 * coroutine to its end, then read the recordings. Where a screen must stay open, the task is
 * started, the fake navigator pops a result into it, and only then is it run to completion.
 */
#include "presentation/pages/home/home_files_controller.h"

#include "presentation/models/file_record.h"
#include "presentation/pages/home/pdf_split_tool.h"
#include "presentation/providers/fake_storage.h"
#include "presentation/providers/home_provider.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/recording_dialog_presenter.h"
#include "support/recording_share_sheet.h"
#include "support/task_runner.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace paginor::test {
namespace {

// The trailing slash lets a file name be appended directly. The three parts are the same ones
// openMonth() selects.
const QString kMonth = QStringLiteral("TESOURARIA/2024/MARCO/");
// Starts with "AB" while the fixture's configured prefix is "BR", so working on this file raises
// the prefix question. kBr matches the configured prefix and raises none.
const QString kAb = QStringLiteral("AB 22-0001 TESOURARIA DEPOSITOS MARCO 2024.pdf");
const QString kBr = QStringLiteral("BR 22-0001 TESOURARIA RECIBOS MARCO 2024.pdf");
const QString kNoCode = QStringLiteral("TESOURARIA BALANCETE MARCO 2024.pdf");
// The only file the fixture flags as a batch output, and the only image among the four.
const QString kBatch = QStringLiteral("000123_000456_env_frente_MARCO_2024.jpg");

// A split tool that answers what the test sets and records what it was asked.
class FakeSplitTool
    : public QObject
    , public PdfSplitTool
{
    Q_OBJECT

public:
    bool isBusy() const override { return busy; }
    std::optional<QString> progressLabel() const override { return label; }
    int ocrFailedPages() const override { return ocrFailed; }
    QCoro::Task<std::optional<int>> contentPageCount(QString path) override
    {
        // Calls are logged as "verb:path", so a test can tell a page count from a split that
        // really started.
        asked << QStringLiteral("count:") + path;
        co_return pages;
    }
    QCoro::Task<bool> isLegacyPdf(QString) override { co_return legacy; }
    QCoro::Task<QStringList> split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                   bool deleteSource) override
    {
        asked << QStringLiteral("split:") + path;
        splitForm = formData;
        splitGroups = groups;
        splitDeletes = deleteSource;
        // The label must change before the signal goes out, because a watcher reads
        // progressLabel() when it is notified. Emitting first would show it the old text.
        label = QStringLiteral("Gerando parte 1 de 2...");
        emit changed();
        // Runs while the split is still in progress, after the progress signal and before the
        // result, so a test can change the surroundings in mid-work.
        if (duringSplit)
            duringSplit();
        co_return written;
    }
    // Tying the connection to the context object makes Qt drop it when that object dies. The
    // returned handle allows an earlier disconnect.
    QMetaObject::Connection watch(QObject *context, std::function<void()> onChange) override
    {
        return connect(this, &FakeSplitTool::changed, context, std::move(onChange));
    }

    bool busy = false;
    std::optional<QString> label;
    int ocrFailed = 0;
    // Three outcomes matter: no value stands for an unreadable PDF, 0 for one with only a cover,
    // and a positive count for one that can be split. The default of 4 fits the page groups in
    // Fixture::splitAnswer.
    std::optional<int> pages = 4;
    bool legacy = false;
    // Paths reported as written. Left empty, the split counts as having produced nothing and no
    // result sheet is expected.
    QStringList written;
    std::function<void()> duringSplit;
    QStringList asked;
    std::optional<DocumentFormData> splitForm;
    QList<QList<int>> splitGroups;
    bool splitDeletes = false;

signals:
    void changed();
};

// The services hold pointers to this object's members and lambdas that capture it, so it has to
// stay in place for as long as the controller lives. The host's capabilities decide whether
// sharing and revealing are offered.
struct Fixture
{
    explicit Fixture(PlatformCapabilities host = PlatformCapabilities::forLinux())
        : share(host)
    {
        for (const QString &name : {kAb, kBr, kNoCode, kBatch})
            storage.addFile(kMonth + name, 0);
        // One house's folder, with a batch output among its files.
        for (PdfFileInfo &file : storage.files) {
            // All four files get the same house, including the one named "AB", so selecting that
            // house below keeps the whole set in the list.
            file.locality = QStringLiteral("BR 22-0001");
            file.isPiedade = file.name == kBatch;
        }
        // The files must be in storage and labelled before this load, and the house is selected
        // only once the data is there.
        runTask(home.loadInitialData());
        runTask(home.selectLocality("BR 22-0001"));
        HomeFilesController::Services services;
        services.home = &home;
        services.navigator = &navigator;
        services.dialogs = &dialogs;
        services.messages = &messages;
        services.shareSheet = &share;
        // Both flags come from the host: the Linux fixture can reveal but not share, the Android
        // one can share but not reveal.
        services.canShare = host.canShare;
        services.canReveal = host.canRevealInFolder;
        services.splitTool = &tool;
        services.filePrefix = [] { return QStringLiteral("BR"); };
        // Read on each call instead of copied, so a test may set it after the fixture is built.
        services.naturalFileName = [this] { return natural; };
        services.fileActions.navigator = &navigator;
        services.fileActions.messages = &messages;
        services.fileActions.hasInAppPdfViewer = true;
        services.fileActions.open = [this](QUrl url) -> QCoro::Task<bool> {
            opened << url;
            co_return true;
        };
        services.splitDialogs.askSplit = [this](bool legacy, int count) -> QCoro::Task<std::optional<SplitRequest>> {
            // The bool is formatted as a number: a legacy file with four pages is recorded as
            // "1:4".
            splitAsked << QStringLiteral("%1:%2").arg(legacy).arg(count);
            co_return splitAnswer;
        };
        services.splitDialogs.showResult = [this](PdfToolsResultActions actions, QString folder, int ocrFailed,
                                                  QStringList paths) -> QCoro::Task<void> {
            // One line per sheet, as folder, pages that failed OCR, and comma-joined paths,
            // separated by bars. The actions are kept so that a test can press them later.
            results << QStringLiteral("%1|%2|%3").arg(folder).arg(ocrFailed).arg(paths.join(','));
            resultActions = std::move(actions);
            co_return;
        };
        services.openImage = [this](QString path, QString title, HomeFilesController::FileAction share,
                                    HomeFilesController::FileAction reveal) -> QCoro::Task<void> {
            images << path + "|" + title;
            // Kept as received, so an action the host cannot perform shows up as an empty
            // function.
            imageShare = std::move(share);
            imageReveal = std::move(reveal);
            co_return;
        };
        services.fileActions.reveal = [this](QString path) -> QCoro::Task<bool> {
            revealed << path;
            co_return true;
        };
        controller.setServices(std::move(services));
    }

    // Opens the month folder, whose files are in name order.
    void openMonth()
    {
        // Goes from department to year to month, the same path that kMonth spells out.
        runTask(home.selectDepartment("TESOURARIA"));
        runTask(home.selectYear(2024));
        runTask(home.selectMonth("MARCO"));
    }
    // Looks in the storage, not in the provider's list, so it also works in tests that never open
    // the month. An unknown name gives an empty map.
    QVariantMap record(const QString &name) const
    {
        for (const PdfFileInfo &file : storage.files) {
            if (file.name == name)
                return FileRecord::toMap(file);
        }
        return {};
    }
    static QString path(const QString &name) { return FakeStorage::pathOf(kMonth + name); }

    FakeStorage storage;
    HomeProvider home{storage};
    FakeNavigator navigator;
    RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    RecordingShareSheet share;
    FakeSplitTool tool;
    bool natural = false;
    QList<QUrl> opened;
    QStringList splitAsked;
    // Two groups of zero-based page indexes that cover the default four pages, and a request to
    // delete the source. No value stands for a cancelled dialog.
    std::optional<SplitRequest> splitAnswer = SplitRequest{{{0, 1}, {2, 3}}, true};
    QStringList results;
    PdfToolsResultActions resultActions;
    QStringList images;
    HomeFilesController::FileAction imageShare;
    HomeFilesController::FileAction imageReveal;
    QStringList revealed;
    // Declared last so that it is destroyed first, while the provider, navigator and other objects
    // its services point to still exist.
    HomeFilesController controller;
};

TEST(HomeFilesController, SelectionSkipsBatchFilesAndKeepsTheChosenOrder)
{
    Fixture f;
    f.openMonth();
    ASSERT_EQ(f.home.fileList().size(), 4);
    // Four files are listed but the batch image does not count, which leaves three.
    EXPECT_EQ(HomeFilesController::selectableFiles(f.home.fileList()).size(), 3);
    EXPECT_TRUE(f.controller.offersSelection());

    // A batch file never starts nor joins a selection.
    f.controller.enterSelectionMode(f.record(kBatch));
    EXPECT_FALSE(f.controller.selectionMode());
    f.controller.enterSelectionMode(f.record(kNoCode));
    EXPECT_TRUE(f.controller.selectionMode());
    f.controller.toggleFileSelection(f.record(kBatch));
    EXPECT_EQ(f.controller.selectedPaths(), QStringList{f.path(kNoCode)});
    // One selected file is not enough to merge. With three selected, further down, it becomes
    // possible.
    EXPECT_FALSE(f.controller.canMerge());
    // A second long press does not restart it.
    f.controller.enterSelectionMode(f.record(kAb));
    EXPECT_EQ(f.controller.selectedPaths(), QStringList{f.path(kNoCode)});

    // "Selecionar todos" puts the missing files behind the chosen one.
    f.controller.toggleSelectAll();
    EXPECT_EQ(f.controller.selectedPaths(), (QStringList{f.path(kNoCode), f.path(kAb), f.path(kBr)}));
    EXPECT_TRUE(f.controller.allSelected());
    EXPECT_TRUE(f.controller.canMerge());
    f.controller.toggleFileSelection(f.record(kAb));
    EXPECT_FALSE(f.controller.allSelected());
    // Taking a file out and putting it back moves it to the end: the order goes from no-code, AB,
    // BR to no-code, BR, AB.
    f.controller.toggleFileSelection(f.record(kAb));
    EXPECT_EQ(f.controller.selectedPaths().last(), f.path(kAb));
    // With everything already selected, the same call clears the selection but stays in selection
    // mode.
    f.controller.toggleSelectAll();
    EXPECT_TRUE(f.controller.selectedPaths().isEmpty());
    EXPECT_TRUE(f.controller.selectionMode());

    // A refresh keeps the selection as it is.
    f.controller.toggleFileSelection(f.record(kBr));
    test::runTask(f.home.refresh());
    EXPECT_EQ(f.controller.selectedPaths(), QStringList{f.path(kBr)});
    f.controller.exitSelectionMode();
    EXPECT_FALSE(f.controller.selectionMode());
    EXPECT_TRUE(f.controller.selectedPaths().isEmpty());

    // "Selecionar arquivos" needs two selectable files.
    f.storage.files.removeIf([](const PdfFileInfo &file) { return file.name == kAb || file.name == kBr; });
    test::runTask(f.home.refresh());
    ASSERT_EQ(f.home.fileList().size(), 2);
    EXPECT_FALSE(f.controller.offersSelection());
    // Selection mode can still be started here. offersSelection() tells whether to show the entry
    // and does not block the call.
    f.controller.startSelecting();
    EXPECT_TRUE(f.controller.selectionMode());
    EXPECT_TRUE(f.controller.selectedPaths().isEmpty());
}

TEST(HomeFilesController, SharingOnlyWhereTheHostHasASheet)
{
    Fixture desktop;
    desktop.openMonth();
    EXPECT_FALSE(desktop.controller.canShare());
    desktop.controller.shareFile(desktop.record(kAb));
    desktop.controller.startSelecting();
    desktop.controller.toggleSelectAll();
    desktop.controller.shareSelectedFiles();
    // Stays false although files are selected, because the host has no share sheet.
    EXPECT_FALSE(desktop.controller.canShareSelected());

    Fixture phone(PlatformCapabilities::forAndroid());
    phone.openMonth();
    phone.controller.shareFile(phone.record(kAb));
    phone.controller.shareFile(phone.record(kBatch));
    ASSERT_EQ(phone.share.shared.size(), 2);
    EXPECT_EQ(phone.share.shared[0].paths, QStringList{phone.path(kAb)});
    // A document is shared with its file name as text, a batch file with none.
    EXPECT_EQ(phone.share.shared[0].text, kAb);
    EXPECT_EQ(phone.share.shared[1].text, "");

    // The selection goes in the folder's order, without text; an empty one shares nothing.
    phone.controller.startSelecting();
    phone.controller.shareSelectedFiles();
    EXPECT_EQ(phone.share.shared.size(), 2);
    // Picked in the reverse of the folder's order on purpose. The expected list is built by
    // walking the folder, so sharing in picking order would fail.
    phone.controller.toggleFileSelection(phone.record(kNoCode));
    phone.controller.toggleFileSelection(phone.record(kAb));
    phone.controller.shareSelectedFiles();
    ASSERT_EQ(phone.share.shared.size(), 3);
    const QList<PdfFileInfo> listed = phone.home.fileList();
    QStringList inFolderOrder;
    for (const PdfFileInfo &file : listed) {
        if (file.name == kAb || file.name == kNoCode)
            inFolderOrder << file.path;
    }
    EXPECT_EQ(phone.share.shared[2].paths, inFolderOrder);
    EXPECT_EQ(phone.share.shared[2].text, "");
}

TEST(HomeFilesController, OpensPdfsInTheViewerWithEditOnlyForDocumentsAndImagesInTheirOwn)
{
    Fixture f;
    f.openMonth();
    QSignalSpy edits(&f.controller, &HomeFilesController::editRequested);
    // The task is held, not run to the end: it waits for the viewer to close, and popWith() below
    // supplies the result it resumes with.
    auto task = f.controller.openFileTask(FileRecord::fromMap(f.record(kAb)));
    ASSERT_EQ(f.navigator.opened.size(), 1);
    EXPECT_EQ(f.navigator.opened[0].screen.route, Route::pdfViewer);
    EXPECT_EQ(f.navigator.opened[0].screen.properties.value("hasEdit"), true);
    f.navigator.popWith(QVariant("edit"));
    test::runTask(std::move(task));
    // Choosing edit is announced by the signal alone. The controller opens no second screen
    // itself.
    EXPECT_EQ(f.navigator.opened.size(), 1);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(FileRecord::fromMap(edits[0][0].toMap()).path, f.path(kAb));

    // A batch PDF is never edited: its viewer offers no "Editar".
    PdfFileInfo batchPdf = FileRecord::fromMap(f.record(kAb));
    batchPdf.isPiedade = true;
    auto batchTask = f.controller.openFileTask(batchPdf);
    EXPECT_EQ(f.navigator.opened.last().screen.properties.value("hasEdit"), false);
    // Even if the viewer does return "edit", no request follows and the signal count stays at one.
    f.navigator.popWith(QVariant("edit"));
    test::runTask(std::move(batchTask));
    EXPECT_EQ(edits.count(), 1);

    // An image gets the host's actions: this one reveals and cannot share.
    const PdfFileInfo image = FileRecord::fromMap(f.record(kBatch));
    test::runTask(f.controller.openFileTask(image));
    EXPECT_EQ(f.images, QStringList{f.path(kBatch) + "|" + image.displayName()});
    EXPECT_FALSE(f.imageShare);
    ASSERT_TRUE(f.imageReveal);
    test::runTask(f.imageReveal());
    EXPECT_EQ(f.revealed, QStringList{f.path(kBatch)});
    // The handler for opening a URL outside the app was not used for either the PDFs or the image.
    EXPECT_TRUE(f.opened.isEmpty());

    Fixture phone(PlatformCapabilities::forAndroid());
    // The record from the other fixture fits here because paths depend only on the folder and
    // name. The month was never opened, so opening a file does not need it on screen.
    test::runTask(phone.controller.openFileTask(image));
    ASSERT_TRUE(phone.imageShare);
    EXPECT_FALSE(phone.imageReveal);
    test::runTask(phone.imageShare());
    ASSERT_EQ(phone.share.shared.size(), 1);
    EXPECT_EQ(phone.share.shared[0].text, "");
}

TEST(HomeFilesController, DeleteAsksThenDeletesWithoutWaiting)
{
    Fixture f;
    f.openMonth();
    // An explicit no and an invalid QVariant, which stands for a dialog closed without an answer,
    // must both leave the file alone.
    f.dialogs.answers = {QVariant(false), QVariant()};
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteTask(FileRecord::fromMap(f.record(kAb)))));
    EXPECT_FALSE(test::runTask(f.controller.confirmDeleteTask(FileRecord::fromMap(f.record(kAb)))));
    EXPECT_EQ(f.dialogs.asked.last().title, "Excluir arquivo");
    EXPECT_EQ(f.dialogs.asked.last().message, QString("Deseja excluir \"%1\"?").arg(kAb));
    EXPECT_EQ(f.dialogs.lastFooter(), (QStringList{"Cancelar", "Excluir"}));
    EXPECT_TRUE(f.dialogs.asked.last().buttons.last().destructive);
    EXPECT_EQ(f.storage.countOf("deleteFile"), 0);

    f.dialogs.answers = {true};
    EXPECT_TRUE(test::runTask(f.controller.confirmDeleteTask(FileRecord::fromMap(f.record(kAb)))));
    // The task returns as soon as the user confirms and the deletion goes on by itself, so the
    // event loop has to run until the list shrinks from four to three.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.home.fileList().size() == 3; }));
    EXPECT_EQ(f.storage.callCount("deleteFile:" + f.path(kAb)), 1);

    // A failed delete leaves the list and says nothing.
    f.storage.failing = QStringList{"deleteFile"};
    f.dialogs.answers = {true};
    test::runTask(f.controller.confirmDeleteTask(FileRecord::fromMap(f.record(kBr))));
    // A failed delete changes nothing that could be waited for, so the loop just gets a short time
    // in which a wrong change or message could appear.
    QTest::qWait(20);
    EXPECT_EQ(f.home.fileList().size(), 3);
    EXPECT_FALSE(f.messages.hasCurrent());
}

TEST(HomeFilesController, PrefixOfTheFileIsKeptOrUpdatedOrTheWorkAbandoned)
{
    struct Case
    {
        const char *name;
        QString file;
        QVariant answer;
        bool asks;
        // No value means the user cancelled and no form data may come back.
        std::optional<QString> prefix;
    };
    // The first two rows expect no question and give an invalid answer. If a question were asked
    // after all, it would read as a cancellation and the row would fail.
    const Case cases[] = {
        {"same prefix", kBr, {}, false, "BR"},
        {"no house code", kNoCode, {}, false, "BR"},
        {"kept", kAb, QVariant("AB"), true, "AB"},
        {"updated", kAb, QVariant("BR"), true, "BR"},
        {"cancelled", kAb, QVariant(), true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps the dialog count at zero or one.
        Fixture f;
        f.dialogs.answers = {c.answer};
        const std::optional<DocumentFormData> form =
            test::runTask(f.controller.formDataFor(FileRecord::fromMap(f.record(c.file))));
        EXPECT_EQ(f.dialogs.asked.size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(f.dialogs.asked[0].title, "Atualizar Prefixo?");
            EXPECT_EQ(f.dialogs.asked[0].message,
                      "Este arquivo foi criado com o prefixo \"AB\", mas seu prefixo atual configurado é \"BR\".\n\n"
                      "Qual prefixo você deseja usar para este documento?");
            EXPECT_EQ(f.dialogs.lastFooter(), (QStringList{"Cancelar", "Manter \"AB\"", "Atualizar para \"BR\""}));
            EXPECT_EQ(f.dialogs.asked[0].buttons[2].emphasis, ButtonEmphasis::Filled);
        }
        // Stops the row on a mismatch, so the dereference of the expected prefix below is reached
        // only when it has a value.
        ASSERT_EQ(form.has_value(), c.prefix.has_value());
        if (form) {
            EXPECT_EQ(form->filePrefix(), *c.prefix);
        }
    }
}

TEST(HomeFilesController, SplitStopsEarlyWithoutWorkToDo)
{
    struct Case
    {
        const char *name;
        QString file;
        bool busy;
        std::optional<int> pages;
        bool dialogAnswers;
        QVariant prefixAnswer;
        // The prefix question is not counted here. "prefix cancelled" still expects 1, which fixes
        // the order: the split dialog comes first, then the prefix question.
        int dialogsAsked; // split dialogs
        // Null means that nothing may be shown. An unreadable file ends silently here, while a PDF
        // with only a cover gets an explanation.
        const char *message;
    };
    const Case cases[] = {
        {"batch file", kBatch, false, 4, true, {}, 0, nullptr},
        {"tool busy", kAb, true, 4, true, {}, 0, nullptr},
        {"unreadable", kAb, false, std::nullopt, true, {}, 0, nullptr},
        {"only a cover", kAb, false, 0, true, {}, 0, "Este PDF não tem páginas além da capa."},
        {"dialog cancelled", kAb, false, 4, false, {}, 1, nullptr},
        {"prefix cancelled", kAb, false, 4, true, QVariant(), 1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.tool.busy = c.busy;
        f.tool.pages = c.pages;
        if (!c.dialogAnswers)
            f.splitAnswer = std::nullopt;
        f.dialogs.answers = {c.prefixAnswer};
        test::runTask(f.controller.splitPdfTask(FileRecord::fromMap(f.record(c.file))));
        EXPECT_EQ(f.splitAsked.size(), c.dialogsAsked);
        // Only split calls are filtered out of the log, since some rows do get as far as counting
        // pages.
        EXPECT_EQ(f.tool.asked.filter("split:").size(), 0);
        EXPECT_TRUE(f.dialogs.progressMessages.isEmpty());
        EXPECT_EQ(f.messages.hasCurrent(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(f.messages.currentText(), QString::fromUtf8(c.message));
        }
    }
}

TEST(HomeFilesController, SplitRunsUnderAProgressDialogAndListsTheNewFiles)
{
    Fixture f;
    f.openMonth();
    f.natural = true;
    f.tool.legacy = true;
    f.tool.ocrFailed = 2;
    f.tool.written = QStringList{"/docs/a.pdf", "/docs/b.pdf"};
    f.dialogs.answers = {QVariant("AB")};
    // Opening the month has already listed files, so only listings beyond this number are due to
    // the split.
    const int listingsBefore = f.storage.countOf("getFiles");
    test::runTask(f.controller.splitPdfTask(FileRecord::fromMap(f.record(kAb))));

    // Legacy flag 1 and four content pages, as set on the tool.
    EXPECT_EQ(f.splitAsked, QStringList{"1:4"});
    EXPECT_EQ(f.tool.asked.last(), "split:" + f.path(kAb));
    ASSERT_TRUE(f.tool.splitForm);
    EXPECT_EQ(f.tool.splitForm->filePrefix(), "AB");
    EXPECT_TRUE(f.tool.splitForm->useNaturalFileName());
    EXPECT_EQ(f.tool.splitGroups, (QList<QList<int>>{{0, 1}, {2, 3}}));
    EXPECT_TRUE(f.tool.splitDeletes);
    // The dialog's text follows the tool's progress, and it is closed at the end.
    EXPECT_EQ(f.dialogs.progressMessages, (QStringList{"Dividindo o PDF...", "Gerando parte 1 de 2..."}));
    EXPECT_TRUE(f.dialogs.openProgresses.isEmpty());
    // The new listing is waited for, not expected to be complete when the split task returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.storage.countOf("getFiles") > listingsBefore; }));
    // The sheet gets the folder taken from the form data, here with the "AB" prefix chosen above,
    // along with the 2 failed pages and both new paths.
    EXPECT_EQ(f.results, QStringList{f.tool.splitForm->folderPath() + "|2|/docs/a.pdf,/docs/b.pdf"});
    // The sheet may reveal and open here, not share.
    EXPECT_FALSE(f.resultActions.share);
    ASSERT_TRUE(f.resultActions.reveal);
    ASSERT_TRUE(f.resultActions.open);
    test::runTask(f.resultActions.reveal("/docs/a.pdf"));
    EXPECT_EQ(f.revealed, QStringList{"/docs/a.pdf"});
    // Opening from the sheet also waits for the viewer to close, hence the pop before the task is
    // run to its end.
    auto opening = f.resultActions.open("a.pdf", "/docs/a.pdf");
    ASSERT_FALSE(f.navigator.opened.isEmpty());
    EXPECT_EQ(f.navigator.opened.last().screen.properties.value("hasEdit"), false);
    f.navigator.popWith();
    test::runTask(std::move(opening));

    // Nothing written: no sheet. The screen gone meanwhile: the dialog still closes.
    Fixture failed;
    failed.tool.written = {};
    // The "BR" file matches the configured prefix, so no dialog answer has to be prepared in this
    // or the next part.
    test::runTask(failed.controller.splitPdfTask(FileRecord::fromMap(failed.record(kBr))));
    EXPECT_TRUE(failed.results.isEmpty());
    EXPECT_TRUE(failed.dialogs.openProgresses.isEmpty());

    Fixture gone;
    gone.tool.written = QStringList{"/docs/a.pdf"};
    // Hides the screen while the tool is working. The tool still returns a path, so the absence of
    // a result sheet comes from the hidden screen and not from an empty result.
    gone.tool.duringSplit = [&gone] { gone.navigator.shown = false; };
    test::runTask(gone.controller.splitPdfTask(FileRecord::fromMap(gone.record(kBr))));
    EXPECT_TRUE(gone.dialogs.openProgresses.isEmpty());
    EXPECT_TRUE(gone.results.isEmpty());
}

} // namespace
} // namespace paginor::test

#include "home_files_controller_test.moc"
