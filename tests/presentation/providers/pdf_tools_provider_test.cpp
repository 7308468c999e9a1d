/*
 * Splits a PDF that was really written and filed into groups of pages, and checks the resulting
 * files, the screen state and the console. The fixture files a ten-page source in a home folder of
 * its own; the tools provider then reads it and has the generator save each group. Both work
 * through the same faulty storage, so a planted fault or a call count covers the whole split. The
 * last two tests work as a pair: one is run as a child process and killed at a chosen step, the
 * other checks what is left on disk.
 */
#include "presentation/providers/pdf_tools_provider.h"

#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/filing/filed_pdf_reader.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"
#include "platform/apple/backup_exclusion_service.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "support/console_capture.h"
#include "support/fake_settings_store.h"
#include "support/filing_fakes.h"
#include "support/killable_child.h"
#include "support/pdf_tools.h"
#include "support/qt_printers.h"
#include "support/sandbox_locator.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

using namespace test;

// These values also fix the folder used below: "Tesouraria", 2024 and month 3 become
// TESOURARIA/2024/MARCO.
DocumentFormData form()
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = QStringLiteral("Tesouraria");
    fields.customFileName = QStringLiteral("Balancete");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = LocationType::casaDeOracao;
    return DocumentFormData(fields);
}

// Content pages of distinct pictures; page i is recorded at quality 50 + i.
QList<DocumentPage> pages(int count)
{
    QList<DocumentPage> result;
    for (int i = 0; i < count; ++i) {
        DocumentPageOptions options;
        options.imageBytes = makeJpeg(40 + i, 60);
        options.compressionQuality = 50 + i;
        // The path names no file, so the picture can come only from the bytes in the options. The
        // width grows with i, which makes each picture different.
        result.append(DocumentPage(QStringLiteral("p%1").arg(i), QStringLiteral("/nonexistent/p%1.jpg").arg(i), 40 + i,
                                   60, PageSource::gallery, 0, 0, options));
    }
    return result;
}

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file and
// shows up plainly in a failed comparison.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Swaps the four characters of ".pdf" for the side file's ending. A missing or malformed side file
// gives an empty object, so its keys then compare as undefined.
QJsonObject sideFileOf(const QString &pdfPath)
{
    return QJsonDocument::fromJson(contentOf(pdfPath.chopped(4) + QStringLiteral(".meta.json"))).object();
}

// Asks pdfinfo, so the count does not depend on the code under test. The multiline option lets ^
// and $ match at the "Pages:" line inside the output; without such a line the answer is -1.
int pageCountOf(const QString &path)
{
    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Both ends are included: range(0, 4) gives five indices.
QList<int> range(int first, int last)
{
    QList<int> result;
    for (int i = first; i <= last; ++i)
        result.append(i);
    return result;
}

// The page images the rasteriser left in the temporary folder.
QStringList renderedImages()
{
    return QDir(AppTempDir::path()).entryList({QStringLiteral("pdf_page_*")}, QDir::Files);
}

// The home folder of a child run of the kill test: the split runs over the parent's.
const char *const splitChildHomeVariable = "PAGINOR_SPLIT_CHILD_HOME";

// Members are destroyed in reverse order, so the tools go before the generator, and the generator
// before the recogniser, settings and storages it was built on. Keep that order when adding a
// member.
class PdfToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        consoleLines().clear();
        previousHandler_ = qInstallMessageHandler(recordConsole);
        // In a child run this is the parent's home. No temporary folder is created then, so the
        // child has none to delete when it ends.
        home_ = qEnvironmentVariable(splitChildHomeVariable);
        if (home_.isEmpty()) {
            homeDir_ = std::make_unique<QTemporaryDir>(sandboxRoot() + QStringLiteral("/home-XXXXXX"));
            ASSERT_TRUE(homeDir_->isValid());
            home_ = homeDir_->path();
        }
        preferences_ = std::make_unique<PreferencesService>(home_ + QStringLiteral("/settings.ini"));
        const QString support = home_ + QStringLiteral("/support");
        DocumentsRootLocator locator = test::linuxLocator(home_, support);
        storage_ = std::make_unique<StorageService>(*preferences_, backup_, std::move(locator));
        faulty_ = std::make_unique<FaultyStorage>(*storage_);
        // The generator writes through the faulty wrapper and not through storage_ directly;
        // otherwise planted faults and counts would miss its saves.
        generator_ = std::make_unique<PdfGenerationProvider>(
            std::make_unique<DocumentFilingService>(*faulty_, settings_, pdfService(), recognizer_));
        tools_ = std::make_unique<PdfToolsProvider>(*generator_, FiledPdfReader(*faulty_, settings_),
                                                    PdfReaderService(), pipeline_);
        // The parent has already put the source in place. Filing another here would add renames of
        // its own to the steps at which the child can be killed.
        if (qEnvironmentVariableIsSet(splitChildHomeVariable)) {
            source_ = pathOf(form().fileName());
            return;
        }

        // The source: ten content pages behind a cover, filed under the form's own name.
        const std::optional<QString> filed = runTask(generator_->generatePdf(false, form(), true, pages(10)));
        ASSERT_EQ(filed, pathOf(form().fileName()));
        source_ = *filed;
        sourceBytes_ = contentOf(source_);
        // Forgets the calls that filed the source, so that "savePdf 3" means the third save of the
        // split.
        faulty_->calls.clear();
        consoleLines().clear();
    }

    void TearDown() override { qInstallMessageHandler(previousHandler_); }

    // Built at first use and shared by the tests in one process.
    static PdfService &pdfService()
    {
        static PdfService service;
        return service;
    }

    QString folder() const { return home_ + QStringLiteral("/Paginor/TESOURARIA/2024/MARCO"); }
    QString pathOf(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    QString numbered(int k) const { return pathOf(form().fileName().chopped(4) + QStringLiteral(" (%1).pdf").arg(k)); }
    // Hidden files are included so that leftovers show up. Sorting makes the list comparable with
    // sourceNames(), which is sorted the same way.
    QStringList names() const
    {
        QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        entries.sort();
        return entries;
    }
    QStringList sourceNames() const
    {
        QStringList entries{form().fileName(), form().fileName().chopped(4) + QStringLiteral(".meta.json")};
        entries.sort();
        return entries;
    }

    // Waits for the split to end. An empty list means that it failed or was refused.
    QStringList split(const QList<QList<int>> &groups, bool deleteSource = false)
    {
        return runTask(tools_->split(source_, form(), groups, deleteSource));
    }

    // The split left the folder and the temporary folder as they were and said why, on the
    // screen only: a failed split prints nothing on the console.
    void expectNothingSaved()
    {
        EXPECT_EQ(names(), sourceNames());
        EXPECT_EQ(contentOf(source_), sourceBytes_);
        EXPECT_EQ(renderedImages(), QStringList());
        // Only the generic, retryable failure fits here; tests that expect another reason compare
        // the error themselves.
        EXPECT_EQ(tools_->uiError(), (UiError{"Não foi possível dividir o PDF. Tente novamente.", true}));
        EXPECT_EQ(consoleLines(), QStringList());
        EXPECT_FALSE(tools_->isBusy());
        EXPECT_EQ(tools_->progressLabel(), std::nullopt);
    }

    // Null in a child run. Declared first, so the folder is removed only after the objects working
    // in it are gone.
    std::unique_ptr<QTemporaryDir> homeDir_;
    QString home_;
    std::unique_ptr<PreferencesService> preferences_;
    BackupExclusionService backup_{false};
    std::unique_ptr<StorageService> storage_;
    std::unique_ptr<FaultyStorage> faulty_;
    FakeSettingsStore settings_;
    CountingRecognizer recognizer_;
    ImagePipelineService pipeline_{ImagePipelineService::sharedFullSizeQueue()};
    std::unique_ptr<PdfGenerationProvider> generator_;
    std::unique_ptr<PdfToolsProvider> tools_;
    QString source_;
    // Stays empty in a child run, which returns from SetUp() before reading the source.
    QByteArray sourceBytes_;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(PdfToolsTest, TwoGroupsBecomeTwoCoveredFilesBesideTheSource)
{
    QStringList labels;
    QList<bool> busy;
    QObject::connect(tools_.get(), &PdfToolsProvider::changed, [&] {
        busy.append(tools_->isBusy());
        if (const std::optional<QString> label = tools_->progressLabel())
            labels.append(*label);
    });

    const QStringList saved = split({range(0, 4), range(5, 9)});

    // Numbering starts at 1 because the source still holds the plain name.
    ASSERT_EQ(saved, (QStringList{numbered(1), numbered(2)}));
    for (const QString &path : saved) {
        SCOPED_TRACE(path.toStdString());
        // Five content pages and the new file's own cover.
        EXPECT_EQ(pageCountOf(path), 6);
        // qpdf exits with 0 only when it finds neither errors nor warnings.
        EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
        EXPECT_TRUE(pdfText(path, 1, 1).contains(QStringLiteral("Competência")));
    }
    // The recorded qualities follow their pages into the new side files.
    EXPECT_EQ(sideFileOf(saved[1])[QStringLiteral("hasCover")], true);
    // Group two holds pages 5 to 9, recorded at 50 + i, hence 55 to 59.
    EXPECT_EQ(sideFileOf(saved[1])[QStringLiteral("qualities")], QJsonArray({55, 56, 57, 58, 59}));
    EXPECT_EQ(contentOf(source_), sourceBytes_);
    EXPECT_TRUE(QFile::exists(source_.chopped(4) + QStringLiteral(".meta.json")));
    EXPECT_EQ(renderedImages(), QStringList());

    // The tool's own steps, with the generator's recognition progress of each group between.
    labels.removeDuplicates();
    const QStringList own = labels.filter(QRegularExpression(QStringLiteral("^(Lendo|Gerando)")));
    EXPECT_EQ(own, (QStringList{"Lendo o PDF...", "Gerando arquivo 1 de 2", "Gerando arquivo 2 de 2"}));
    // Recognition counts within the group, so it ends at 5 and not at the 10 pages of the source.
    EXPECT_TRUE(labels.contains(QStringLiteral("Reconhecendo texto (5 de 5)")));
    EXPECT_TRUE(busy.first());
    EXPECT_FALSE(busy.last());
    EXPECT_EQ(tools_->progressLabel(), std::nullopt);
    EXPECT_EQ(tools_->uiError(), std::nullopt);
    // The split leaves no recognised text behind in the generator it shares with the screens.
    EXPECT_EQ(generator_->ocrCacheKeys(), QStringList());

    // Outside a split the generator's notifications are not repeated.
    busy.clear();
    // This makes the generator emit changed, which the tools pass on only while they are
    // splitting.
    generator_->clearUiError();
    EXPECT_TRUE(busy.isEmpty());
}

TEST_F(PdfToolsTest, RepeatedPagesInAnyOrderAndDeletingTheSource)
{
    const QStringList saved = split({{9, 0, 9}}, true);

    ASSERT_EQ(saved, QStringList{numbered(1)});
    // Three content pages, page 9 twice, and a cover. The qualities below follow the requested
    // order: 59, 50, 59.
    EXPECT_EQ(pageCountOf(saved[0]), 4);
    EXPECT_EQ(sideFileOf(saved[0])[QStringLiteral("qualities")], QJsonArray({59, 50, 59}));
    QStringList expected{QFileInfo(saved[0]).fileName(), QFileInfo(saved[0]).fileName().chopped(4) + ".meta.json"};
    expected.sort();
    // Only the new pair is left, so the source's side file went with its PDF.
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(tools_->uiError(), std::nullopt);
}

TEST_F(PdfToolsTest, ASourceThatCannotBeDeletedKeepsTheNewFiles)
{
    faulty_->undeletable.insert(source_);

    const QStringList saved = split({range(0, 9)}, true);

    EXPECT_EQ(saved, QStringList{numbered(1)});
    EXPECT_TRUE(QFile::exists(numbered(1)));
    EXPECT_EQ(contentOf(source_), sourceBytes_);
    EXPECT_EQ(tools_->uiError(),
              (UiError{"Os arquivos foram salvos, mas não foi possível excluir o original.", false}));
}

TEST_F(PdfToolsTest, ASplitIntoADepartmentLinkedOutsideWritesNothingThereAndKeepsTheSource)
{
    // The department's folder lives elsewhere and is reached through a link.
    QTemporaryDir elsewhere(sandboxRoot() + QStringLiteral("/outside-XXXXXX"));
    const QString department = home_ + QStringLiteral("/Paginor/TESOURARIA");
    const QString moved = elsewhere.path() + QStringLiteral("/TESOURARIA");
    // The source moves along with its folder and stays reachable through the link, so the split
    // fails over the destination and not over a missing file.
    ASSERT_TRUE(QDir().rename(department, moved));
    ASSERT_TRUE(QFile::link(moved, department));

    EXPECT_EQ(split({range(0, 4), range(5, 9)}, true), QStringList());

    // folder() leads through the link, so this lists the outside folder itself and shows that
    // nothing was added there.
    EXPECT_EQ(names(), sourceNames());
    EXPECT_EQ(contentOf(source_), sourceBytes_);
    EXPECT_EQ(faulty_->count(QStringLiteral("savePdf")), 0);
    EXPECT_EQ(renderedImages(), QStringList());
    EXPECT_EQ(tools_->uiError(),
              (UiError{"Não foi possível dividir o PDF: a pasta de destino fica fora da pasta de documentos.", false}));
}

TEST_F(PdfToolsTest, GroupsOutsideTheRenderedPagesSaveNothing)
{
    // Indices start at 0, so with ten pages 10 is the first one out of range. Two rows begin with
    // a valid group, which must not be saved either: the groups are checked before the first save.
    const struct
    {
        const char *what;
        QList<QList<int>> groups;
    } cases[] = {
        {"index at the page count", {range(0, 4), {10}}},
        {"negative index", {{-1}}},
        {"no groups", {}},
        {"an empty group", {range(0, 4), {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        consoleLines().clear();
        EXPECT_EQ(split(c.groups), QStringList());
        expectNothingSaved();
        EXPECT_EQ(faulty_->count(QStringLiteral("savePdf")), 0);
    }
}

TEST_F(PdfToolsTest, AFailedGroupRemovesTheFilesOfTheEarlierOnes)
{
    // Groups one and two are already saved when the third save fails, so the split has to take
    // them back.
    faulty_->fault = FaultyStorage::Fault{QStringLiteral("savePdf"), 3};

    EXPECT_EQ(split({range(0, 2), range(3, 5), range(6, 7), range(8, 9)}), QStringList());

    expectNothingSaved();
    // The fourth group is not attempted after the failure.
    EXPECT_EQ(faulty_->count(QStringLiteral("savePdf")), 3);
}

TEST_F(PdfToolsTest, ASecondSplitWhileOneRunsAnswersEmptyAtOnce)
{
    // The task runs at once up to its first wait, so the provider is already busy when the call
    // returns.
    QCoro::Task<QStringList> first = tools_->split(source_, form(), {range(0, 9)}, false);
    ASSERT_TRUE(tools_->isBusy());

    // Asks for the source to be deleted, unlike the first split; the source still being there at
    // the end shows that the refused request left no trace.
    EXPECT_EQ(split({range(0, 4)}, true), QStringList());
    // The refusal must not reset the flag that belongs to the running split.
    EXPECT_TRUE(tools_->isBusy());

    EXPECT_EQ(runTask(std::move(first)), QStringList{numbered(1)});
    // The source and the one new file, each with its side file.
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(contentOf(source_), sourceBytes_);
}

TEST_F(PdfToolsTest, ContentPageCountAndLegacyRecord)
{
    // The cover is not counted, or this would be 11.
    EXPECT_EQ(runTask(tools_->contentPageCount(source_)), 10);
    EXPECT_FALSE(runTask(tools_->isLegacyPdf(source_)));

    // Without its side file the same PDF counts as legacy.
    ASSERT_TRUE(QFile::remove(source_.chopped(4) + QStringLiteral(".meta.json")));
    EXPECT_TRUE(runTask(tools_->isLegacyPdf(source_)));

    int notifications = 0;
    QObject::connect(tools_.get(), &PdfToolsProvider::changed, [&] { ++notifications; });
    EXPECT_EQ(runTask(tools_->contentPageCount(pathOf("missing.pdf"))), std::nullopt);
    EXPECT_EQ(tools_->uiError(), (UiError{"Não foi possível abrir o PDF: o arquivo não foi encontrado.", false}));
    EXPECT_EQ(notifications, 1);
}

// Counting or splitting a file that no retry can read says why, offers no retry, saves nothing.
TEST_F(PdfToolsTest, AnUnreadableSourceSaysWhyWithoutRetry)
{
    for (const BadPdf &c : writeBadPdfs(homeDir_->path())) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(runTask(tools_->contentPageCount(c.path)), std::nullopt);
        // The reason is shared and only the beginning changes: counting says "abrir", splitting
        // says "dividir".
        EXPECT_EQ(tools_->uiError(), (UiError{"Não foi possível abrir o PDF" + c.why, false}));
        // Deletion is requested, so the file still existing below shows that a failed split does
        // not delete its source.
        EXPECT_EQ(runTask(tools_->split(c.path, form(), {range(0, 0)}, true)), QStringList());
        EXPECT_EQ(tools_->uiError(), (UiError{"Não foi possível dividir o PDF" + c.why, false}));
        EXPECT_TRUE(QFile::exists(c.path));
        EXPECT_EQ(names(), sourceNames());
        EXPECT_EQ(renderedImages(), QStringList());
    }
}

TEST_F(PdfToolsTest, PagesTakeJpegFilesAsTheyAreAndRenderOtherImages)
{
    const QString jpegPath = home_ + QStringLiteral("/turned.jpg");
    // Orientation 6 means a quarter turn, so the stored 30 by 20 picture is shown as 20 by 30.
    const QByteArray turned = withExifOrientation(makeJpeg(30, 20), 6);
    {
        // The inner block closes the file, so its bytes are on disk before the page is read.
        QFile file(jpegPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(turned);
    }
    const QString pngPath = home_ + QStringLiteral("/plain.png");
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(pngPath));

    const DocumentPage jpeg = runTask(tools_->_pageFrom(jpegPath, std::nullopt));
    // The bytes are taken unchanged, orientation tag included, while the page's width and height
    // are those of the turned picture.
    EXPECT_EQ(jpeg.imageBytes(), turned);
    EXPECT_EQ(std::pair(jpeg.width(), jpeg.height()), std::pair(20, 30));
    EXPECT_EQ(jpeg.edits(), PageEdits::defaults());
    EXPECT_EQ(jpeg.source(), PageSource::pdf);
    EXPECT_EQ(jpeg.imagePath(), jpegPath);

    // The PNG becomes a JPEG of the same size, and the quality passed in is recorded in the page's
    // edits.
    const DocumentPage png = runTask(tools_->_pageFrom(pngPath, 40));
    ASSERT_TRUE(png.imageBytes());
    EXPECT_EQ(PdfService::jpegSize(*png.imageBytes()), std::pair(24, 16));
    EXPECT_EQ(std::pair(png.width(), png.height()), std::pair(24, 16));
    EXPECT_EQ(png.edits().quality(), 40);
    EXPECT_EQ(png.currentSizeBytes(), png.imageBytes()->size());
    EXPECT_NE(png.id(), jpeg.id());
}

// Runs only as the child of the test below: splits the parent's source, deleting it, killed by
// the preloaded library after the step the parent chose.
TEST_F(PdfToolsTest, SplitChildSplitsUntilKilled)
{
    // In an ordinary run of the suite there is no parent to kill it, so it is skipped.
    if (!qEnvironmentVariableIsSet(splitChildHomeVariable))
        GTEST_SKIP() << "runs only as the child of the kill test";
    // Reached only when the chosen step lies beyond the last one, so the split completes.
    EXPECT_EQ(split({range(0, 4), range(5, 9)}, true).size(), 2);
}

// A kill at every rename and delete of a split that deletes its source: after the next start
// the folder holds the source or the two new files, each PDF with its side file, nothing twice.
TEST_F(PdfToolsTest, AKillAtEveryStepOfASplitLeavesTheSourceOrItsGroups)
{
    const QStringList before = names();
    // Kept in memory because each round below wipes the folder and may delete the source.
    QHash<QString, QByteArray> sourceFiles;
    for (const QString &name : before)
        sourceFiles.insert(name, contentOf(pathOf(name)));
    QStringList groups;
    for (int k : {1, 2})
        groups << QFileInfo(numbered(k)).fileName() << QFileInfo(numbered(k)).fileName().chopped(4) + ".meta.json";
    groups.sort();

    int kills = 0;
    bool sourceSeen = false;
    bool groupsSeen = false;
    // Has no end condition of its own: the step grows until a child finishes without being killed.
    // The limit of 60 stops the loop if that does not happen.
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ASSERT_LT(step, 60) << "the child never finished";
        // Each round starts from the source alone, so one kill's leftovers cannot hide or cause
        // another's.
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (auto file = sourceFiles.cbegin(); file != sourceFiles.cend(); ++file) {
            QFile written(pathOf(file.key()));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(file.value());
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(splitChildHomeVariable, home_);
        const bool finished =
            runKilledAtStep(environment, "PdfToolsTest.SplitChildSplitsUntilKilled", home_ + "/Paginor/", step);
        kills += finished ? 0 : 1;

        // The folder may be in a mixed state right after a kill; the promise holds only once this
        // recovery has run, so it must come before the listing.
        runTask(storage_->clearStaleTempFiles()); // what the next start does
        const QStringList left = names();
        if (left == before) {
            sourceSeen = true;
            EXPECT_EQ(contentOf(source_), sourceBytes_);
        } else {
            // Whatever is not exactly the source's pair has to be exactly the two new pairs, so a
            // mixture, a half pair or a leftover stops the test here.
            groupsSeen = true;
            ASSERT_EQ(left, groups);
            EXPECT_EQ(pageCountOf(numbered(1)), 6);
            EXPECT_EQ(pageCountOf(numbered(2)), 6);
        }
        if (finished) {
            // An undisturbed split that deletes its source must end with the groups, and not with
            // the source.
            EXPECT_EQ(left, groups);
            break;
        }
    }
    // The record's rename, the four renames, the source's two deletions and the record's.
    EXPECT_GE(kills, 8);
    // Early kills should leave the source and late ones the groups. Seeing both shows that the
    // kills fell on either side of the point where the split takes effect.
    EXPECT_TRUE(sourceSeen);
    EXPECT_TRUE(groupsSeen);
}

} // namespace
} // namespace paginor
