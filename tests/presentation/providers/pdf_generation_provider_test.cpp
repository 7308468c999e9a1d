#include "presentation/providers/pdf_generation_provider.h"

#include "infrastructure/services/backup_exclusion_service.h"
#include "infrastructure/services/drafts/draft_session_service.h"
#include "infrastructure/services/filing/document_filing_service.h"
#include "infrastructure/services/pdf/pdf_service.h"
#include "infrastructure/services/preferences_service.h"
#include "infrastructure/services/storage/documents_root_locator.h"
#include "infrastructure/services/storage/storage_service.h"
#include "presentation/providers/console_capture.h"
#include "presentation/providers/fake_settings_store.h"
#include "presentation/providers/generator_test_support.h"
#include "support/pdf_tools.h"
#include "support/qt_printers.h"
#include "support/sandbox_locator.h"
#include "support/task_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {

void PrintTo(const UiError &error, std::ostream *os)
{
    *os << "UiError(\"" << error.message.toStdString() << "\", retryable " << error.retryable << ')';
}

namespace {

using namespace test;

DocumentFormData form(QString department = QStringLiteral("Tesouraria"),
                      LocationType location = LocationType::casaDeOracao)
{
    DocumentFormData::Fields fields;
    fields.houseNumber = QStringLiteral("22-0001");
    fields.department = std::move(department);
    fields.customFileName = QStringLiteral("Balancete");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = location;
    return DocumentFormData(fields);
}

DocumentPage page(const QString &id, std::optional<QByteArray> bytes, int quality = 90,
                  const QString &imagePath = QString())
{
    DocumentPageOptions options;
    options.imageBytes = std::move(bytes);
    options.compressionQuality = quality;
    return DocumentPage(id, imagePath.isEmpty() ? QStringLiteral("/nonexistent/") + id + QStringLiteral(".jpg") : imagePath,
                        60, 80, PageSource::gallery, 0, 0, options);
}

// Pages with distinct pictures, so the recogniser can tell them apart.
QList<DocumentPage> pages(int count)
{
    QList<DocumentPage> result;
    for (int i = 0; i < count; ++i)
        result.append(page(QStringLiteral("p%1").arg(i), makeJpeg(40 + i, 60)));
    return result;
}

void put(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QJsonObject sideFileOf(const QString &pdfPath)
{
    const QString side = pdfPath.chopped(4) + QStringLiteral(".meta.json");
    return QJsonDocument::fromJson(contentOf(side)).object();
}

class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        consoleLines().clear();
        previousHandler_ = qInstallMessageHandler(recordConsole);
        reset();
    }

    void TearDown() override { qInstallMessageHandler(previousHandler_); }

    // A fresh home folder, store, writer, settings, recogniser and generator.
    void reset()
    {
        generator_.reset();
        settings_ = std::make_unique<FakeSettingsStore>();
        recognizer_ = CountingRecognizer();
        home_ = std::make_unique<QTemporaryDir>(sandboxRoot() + QStringLiteral("/home-XXXXXX"));
        ASSERT_TRUE(home_->isValid());
        preferences_ = std::make_unique<PreferencesService>(home_->path() + QStringLiteral("/settings.ini"));
        const QString support = home_->path() + QStringLiteral("/support");
        DocumentsRootLocator locator = test::linuxLocator(home_->path(), support);
        storage_ = std::make_unique<StorageService>(*preferences_, backup_, std::move(locator));
        faulty_ = std::make_unique<FaultyStorage>(*storage_);
        writer_ = std::make_unique<PartsWriter>(pdfService());
        generator_ = std::make_unique<PdfGenerationProvider>(
            std::make_unique<DocumentFilingService>(*faulty_, *settings_, *writer_, recognizer_));
    }

    // The writer loads its fonts and logos once for every test.
    static PdfService &pdfService()
    {
        static PdfService service;
        return service;
    }

    QString folder() const { return home_->path() + QStringLiteral("/Paginor/TESOURARIA/2024/MARCO"); }
    QString fileName() const { return form().fileName(); }
    QString base() const { return fileName().chopped(4); }
    QString numbered(int k) const { return base() + QStringLiteral(" (%1).pdf").arg(k); }
    QString pathOf(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    QStringList names() const
    {
        QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        entries.sort();
        return entries;
    }
    // A filed PDF with its side file.
    void file(const QString &name, const QByteArray &bytes = "filed before")
    {
        put(pathOf(name), bytes);
        put(pathOf(name).chopped(4) + QStringLiteral(".meta.json"), R"({"v":3,"part":1})");
    }

    std::optional<QString> generate(bool overwriteBase, const QList<DocumentPage> &document,
                                    const DocumentFormData &formData = form())
    {
        return runTask(generator_->generatePdf(overwriteBase, formData, true, document));
    }
    std::optional<QString> replace(const QStringList &sources, const QList<DocumentPage> &document)
    {
        return runTask(generator_->generatePdfAndReplace(sources, form(), true, document));
    }

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<PreferencesService> preferences_;
    BackupExclusionService backup_{false};
    std::unique_ptr<StorageService> storage_;
    std::unique_ptr<FaultyStorage> faulty_;
    std::unique_ptr<PartsWriter> writer_;
    std::unique_ptr<FakeSettingsStore> settings_;
    CountingRecognizer recognizer_;
    std::unique_ptr<PdfGenerationProvider> generator_;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(GeneratorTest, OnePartUnderAFreeNameCarriesItsTextAndSideFile)
{
    const QList<DocumentPage> document = {page("a", makeJpeg(60, 80, Qt::red), 80),
                                          page("b", makeJpeg(60, 80, Qt::blue), 60)};
    recognizer_.texts[*document[0].imageBytes()] = QStringLiteral("ALFAPALAVRA");
    recognizer_.texts[*document[1].imageBytes()] = QStringLiteral("BRAVOPALAVRA");
    QStringList progress;
    QList<bool> generating;
    QObject::connect(generator_.get(), &PdfGenerationProvider::changed, [&] {
        generating.append(generator_->isGenerating());
        if (generator_->progressMessage())
            progress.append(*generator_->progressMessage());
    });

    const std::optional<QString> saved = generate(false, document);

    ASSERT_EQ(saved, pathOf(fileName()));
    EXPECT_EQ(generator_->generatedPdfPaths(), QStringList{*saved});
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    const QJsonObject side = sideFileOf(*saved);
    EXPECT_EQ(side, QJsonDocument::fromJson(R"({"v":3,"hasCover":true,"qualities":[80,60],"part":1,"parts":1,)"
                                            R"("pagesText":["ALFAPALAVRA","BRAVOPALAVRA"]})")
                        .object());
    EXPECT_EQ(runTool("qpdf", {"--check", *saved}).exitCode, 0);
    const QString text = pdfText(*saved);
    EXPECT_TRUE(text.contains("ALFAPALAVRA")) << text.toStdString();
    EXPECT_TRUE(text.contains("BRAVOPALAVRA"));

    EXPECT_EQ(progress, (QStringList{"Reconhecendo texto (1 de 2)", "Reconhecendo texto (2 de 2)"}));
    EXPECT_TRUE(generating.first());
    EXPECT_FALSE(generating.last());
    EXPECT_FALSE(generator_->isGenerating());
    EXPECT_EQ(generator_->progressMessage(), std::nullopt);
    EXPECT_EQ(generator_->uiError(), std::nullopt);
    EXPECT_EQ(generator_->ocrFailedPages(), 0);
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::noReplace});
}

TEST_F(GeneratorTest, PartsAreNamedFromTheFormSkippingTakenNames)
{
    writer_->fakeBytes = true;
    struct Case
    {
        const char *what;
        QStringList existing; // filed before, by numbered index (0: the plain name)
        bool overwriteBase;
        QList<int> split;
        QList<int> saved;     // numbered index of each saved part (0: the plain name)
        QList<int> remaining; // files filed before that are still there untouched
    };
    const Case cases[] = {
        {"free name", {}, false, {2}, {0}, {}},
        {"taken, a further number", {"0"}, false, {2}, {1}, {0}},
        {"taken twice, the next free number", {"0", "1"}, false, {2}, {2}, {0, 1}},
        {"taken, replaced in place", {"0"}, true, {2}, {0}, {}},
        {"three parts replacing the base, (2) taken", {"0", "2"}, true, {1, 1, 1}, {1, 3, 4}, {2}},
        {"two parts beside a free base", {}, false, {1, 1}, {1, 2}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        writer_->split = c.split;
        const auto nameOf = [&](int k) { return k == 0 ? fileName() : numbered(k); };
        for (const QString &k : c.existing)
            file(nameOf(k.toInt()));

        int pageCount = 0;
        for (const int n : c.split)
            pageCount += n;
        const std::optional<QString> saved = generate(c.overwriteBase, pages(pageCount));

        QStringList expectedPaths;
        QStringList expectedNames;
        for (const int k : c.saved) {
            expectedPaths.append(pathOf(nameOf(k)));
            expectedNames << nameOf(k) << nameOf(k).chopped(4) + ".meta.json";
        }
        for (const int k : c.remaining) {
            expectedNames << nameOf(k) << nameOf(k).chopped(4) + ".meta.json";
            EXPECT_EQ(contentOf(pathOf(nameOf(k))), "filed before");
        }
        expectedNames.sort();
        ASSERT_EQ(saved, expectedPaths.first());
        EXPECT_EQ(generator_->generatedPdfPaths(), expectedPaths);
        EXPECT_EQ(names(), expectedNames);
        for (int i = 0; i < expectedPaths.size(); ++i)
            EXPECT_EQ(contentOf(expectedPaths[i]), QByteArray("%PDF part ") + QByteArray::number(i + 1));
    }
}

TEST_F(GeneratorTest, PartsOfOneDocumentShareAGroupAndNumberThemselves)
{
    writer_->fakeBytes = true;
    writer_->split = {2, 1};
    QList<DocumentPage> document = pages(3);
    document[2] = document[2].copyWith({.compressionQuality = 55});
    recognizer_.texts[*document[1].imageBytes()] = QStringLiteral("segunda");
    recognizer_.failures[*document[2].imageBytes()] = TextRecognitionException::failed;

    ASSERT_TRUE(generate(false, document));
    const QJsonObject first = sideFileOf(pathOf(numbered(1)));
    const QJsonObject second = sideFileOf(pathOf(numbered(2)));
    const QString group = first.value("groupId").toString();
    EXPECT_TRUE(QRegularExpression("^\\d{16,}_\\d+$").match(group).hasMatch()) << group.toStdString();
    EXPECT_EQ(second.value("groupId").toString(), group);
    EXPECT_EQ(first.value("part").toInt(), 1);
    EXPECT_EQ(second.value("part").toInt(), 2);
    EXPECT_EQ(first.value("parts").toInt(), 2);
    EXPECT_EQ(first.value("qualities").toArray(), QJsonArray({90, 90}));
    EXPECT_EQ(second.value("qualities").toArray(), QJsonArray({55}));
    EXPECT_EQ(first.value("pagesText").toArray(), QJsonArray({"texto", "segunda"}));
    EXPECT_EQ(second.value("pagesText").toArray(), QJsonArray({""}));

    // A later document gets a group of its own.
    ASSERT_TRUE(generate(false, document));
    EXPECT_NE(sideFileOf(pathOf(numbered(3))).value("groupId").toString(), group);
}

TEST_F(GeneratorTest, AFailedWriteOrCommitLeavesNothingOfTheRunBehind)
{
    struct Case
    {
        const char *what;
        FaultyStorage::Fault fault;
        QString message;
    };
    const Case cases[] = {
        {"second side file", {"savePdfMetadata", 2}, "Não foi possível gerar o PDF. Tente novamente."},
        {"first part, disk full", {"savePdf", 1, ENOSPC},
         "Não foi possível gerar o PDF: sem espaço no aparelho. Libere espaço e tente novamente."},
        {"second commit of three", {"commitPdf", 2}, "Não foi possível gerar o PDF. Tente novamente."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        writer_->split = {1, 1, 1};
        file(numbered(2)); // skipped by the naming, kept through the clean-up
        faulty_->fault = c.fault;

        EXPECT_EQ(generate(false, pages(3)), std::nullopt);
        EXPECT_EQ(generator_->uiError(), (UiError{c.message, true}));
        EXPECT_TRUE(generator_->generatedPdfPaths().isEmpty());
        EXPECT_FALSE(generator_->isGenerating());
        EXPECT_EQ(names(), sorted({base() + " (2).meta.json", numbered(2)}));
        EXPECT_EQ(contentOf(pathOf(numbered(2))), "filed before");
    }
}

TEST_F(GeneratorTest, AFailedCommitKeepsTheFilesThatReplacedOthers)
{
    writer_->fakeBytes = true;
    writer_->split = {1, 1, 1};
    file(numbered(1));
    faulty_->fault = FaultyStorage::Fault{"commitPdf", 2};

    EXPECT_EQ(replace({pathOf(numbered(1))}, pages(3)), std::nullopt);
    EXPECT_EQ(generator_->uiError(), (UiError{"Não foi possível salvar o PDF. Tente novamente.", true}));
    // (1) was replaced before the failure and stays; nothing of (2) and (3) is left.
    EXPECT_EQ(names(), sorted({base() + " (1).meta.json", numbered(1)}));
    EXPECT_EQ(contentOf(pathOf(numbered(1))), "%PDF part 1");
}

TEST_F(GeneratorTest, AFileFiledUnderAFreeNameBeforeTheCommitSurvives)
{
    const QByteArray intruder("filed by someone else meanwhile");
    faulty_->beforeCall = [&](const QString &call, const QString &path) {
        if (call == "commitPdf")
            put(path, intruder);
    };
    EXPECT_EQ(generate(false, pages(1)), std::nullopt);
    EXPECT_EQ(contentOf(pathOf(fileName())), intruder);
    EXPECT_EQ(names(), QStringList{fileName()});
    EXPECT_EQ(generator_->uiError(), (UiError{"Não foi possível gerar o PDF. Tente novamente.", true}));
}

TEST_F(GeneratorTest, OverwritingReplacesWithoutDeletingAndCleansTheBaseOfNumberedParts)
{
    writer_->fakeBytes = true;
    file(fileName());
    ASSERT_EQ(generate(true, pages(1)), pathOf(fileName()));
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::replace});
    EXPECT_EQ(faulty_->count("deleteFile"), 0);
    EXPECT_EQ(sideFileOf(pathOf(fileName())).value("v").toInt(), 3);

    // A base that cannot be deleted only prints a line; the parts are saved.
    writer_->split = {1, 1};
    faulty_->fault = FaultyStorage::Fault{"deleteFile", 1};
    ASSERT_EQ(generate(true, pages(2)), pathOf(numbered(1)));
    EXPECT_EQ(generator_->uiError(), std::nullopt);
    EXPECT_TRUE(QFile::exists(pathOf(fileName())));
    ASSERT_EQ(consoleLines().size(), 1);
    EXPECT_TRUE(consoleLines()[0].startsWith("Não foi possível apagar o arquivo substituído TESOURARIA/2024/MARCO/"
                                             + fileName() + ": "))
        << consoleLines()[0].toStdString();
}

TEST_F(GeneratorTest, ReplacingEditedPdfsOverwritesOrDeletesTheSources)
{
    writer_->fakeBytes = true;
    // One edited PDF still named by the form: overwritten in place, keeping its number.
    file(numbered(2));
    ASSERT_EQ(replace({pathOf(numbered(2))}, pages(1)), pathOf(numbered(2)));
    EXPECT_EQ(names(), sorted({base() + " (2).meta.json", numbered(2)}));
    EXPECT_EQ(contentOf(pathOf(numbered(2))), "%PDF part 1");
    EXPECT_EQ(faulty_->commitModes, QList<PdfCommitMode>{PdfCommitMode::replace});

    // Three parts that now fit in one, the plain name free: saved there, the sources go.
    reset();
    writer_->fakeBytes = true;
    for (int k = 1; k <= 3; ++k)
        file(numbered(k));
    ASSERT_EQ(replace({pathOf(numbered(1)), pathOf(numbered(2)), pathOf(numbered(3))}, pages(2)),
              pathOf(fileName()));
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    EXPECT_EQ(generator_->uiError(), std::nullopt);
}

TEST_F(GeneratorTest, ASourceThatCannotBeDeletedStillAnswersTheSavedFiles)
{
    writer_->fakeBytes = true;
    for (int k = 1; k <= 3; ++k)
        file(numbered(k));
    faulty_->fault = FaultyStorage::Fault{"deleteFile", 1};

    const std::optional<QString> saved =
        replace({pathOf(numbered(1)), pathOf(numbered(2)), pathOf(numbered(3))}, pages(1));

    ASSERT_EQ(saved, pathOf(fileName()));
    EXPECT_EQ(generator_->generatedPdfPaths(), QStringList{*saved});
    EXPECT_EQ(generator_->uiError(),
              (UiError{"Os arquivos foram salvos, mas não foi possível excluir o original.", false}));
    // Every other source was still deleted.
    EXPECT_EQ(names(), sorted({base() + " (1).meta.json", numbered(1), base() + ".meta.json", fileName()}));
}

TEST_F(GeneratorTest, NoRecognitionWhenOffForPiedadeOrWithoutARecogniser)
{
    struct Case
    {
        const char *what;
        bool searchable;
        bool available;
        QString department;
    };
    const Case cases[] = {
        {"searchable PDFs off", false, true, "Tesouraria"},
        {"no recogniser", true, false, "Tesouraria"},
        {"Piedade department", true, true, "Piedade"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        settings_->searchablePdf = c.searchable;
        recognizer_.available = c.available;
        const std::optional<QString> saved = generate(false, pages(2), form(c.department));
        ASSERT_TRUE(saved);
        EXPECT_EQ(recognizer_.calls, 0);
        ASSERT_TRUE(writer_->lastTextLayers);
        EXPECT_EQ(*writer_->lastTextLayers, std::nullopt);
        EXPECT_FALSE(sideFileOf(*saved).contains("pagesText"));
        EXPECT_EQ(runTool("qpdf", {"--check", *saved}).exitCode, 0);
    }

    // A setting that cannot be read keeps recognition on.
    reset();
    writer_->fakeBytes = true;
    settings_->failOn = QStringLiteral("getSearchablePdf");
    ASSERT_TRUE(generate(false, pages(2)));
    EXPECT_EQ(recognizer_.calls, 2);
}

TEST_F(GeneratorTest, PiedadeFormsAreRefusedBeforeAnythingStarts)
{
    QSignalSpy changed(generator_.get(), &PdfGenerationProvider::changed);
    EXPECT_EQ(generate(false, pages(1), form("Tesouraria", LocationType::piedade)), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(generator_->uiError(),
              (UiError{"Os documentos da Piedade são salvos um a um, na revisão da Piedade.", false}));
    EXPECT_TRUE(faulty_->calls.isEmpty());
    EXPECT_FALSE(runTask(generator_->checkFileExists(form("Tesouraria", LocationType::piedade))));

    // No pages: nothing at all.
    EXPECT_EQ(generate(false, {}), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GeneratorTest, ADraftWhoseDepartmentNormalisesToNothingFilesNothing)
{
    writer_->fakeBytes = true;
    for (const char *department : {"../", "/", "", "日本"}) {
        SCOPED_TRACE(department);
        QJsonObject record = form().toJson().toQJsonValue().toObject();
        record.insert(QStringLiteral("department"), QString::fromUtf8(department));
        const DocumentFormData draft = DocumentFormData::fromJson(record);
        faulty_->calls.clear();

        EXPECT_EQ(generate(false, pages(1), draft), std::nullopt);
        EXPECT_EQ(generator_->uiError(), (UiError{"Não foi possível gerar o PDF. Tente novamente.", true}));
        EXPECT_EQ(runTask(generator_->generatePdfAndReplace({pathOf("A.pdf")}, draft, true, pages(1))),
                  std::nullopt);
        EXPECT_EQ(generator_->uiError(), (UiError{"Não foi possível salvar o PDF. Tente novamente.", true}));
        EXPECT_EQ(faulty_->count("savePdf"), 0);
        EXPECT_EQ(faulty_->count("deleteFile"), 0);
        EXPECT_EQ(recognizer_.calls, 0);
        EXPECT_FALSE(generator_->isGenerating());
    }
    EXPECT_EQ(QDir(home_->path() + QStringLiteral("/Paginor")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
}

TEST_F(GeneratorTest, ACallWhileGeneratingAnswersNoneAndChangesNothing)
{
    writer_->fakeBytes = true;
    settings_->holdOn = QStringLiteral("getSearchablePdf");
    QCoro::Task<std::optional<QString>> first = generator_->generatePdf(false, form(), true, pages(1));
    ASSERT_TRUE(generator_->isGenerating());
    // Should a second run start after all, it must not wait on the held setting for ever.
    QTimer::singleShot(2000, generator_.get(), [this] { settings_->release(); });
    QSignalSpy changed(generator_.get(), &PdfGenerationProvider::changed);

    EXPECT_EQ(generate(false, pages(1)), std::nullopt);
    EXPECT_EQ(replace({pathOf(fileName())}, pages(1)), std::nullopt);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(generator_->isGenerating());

    settings_->release();
    EXPECT_EQ(runTask(std::move(first)), pathOf(fileName()));
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    EXPECT_EQ(generator_->uiError(), std::nullopt);
}

TEST_F(GeneratorTest, RecognitionCacheKeepsTheLast200RenderKeys)
{
    writer_->fakeBytes = true;
    for (const int count : {200, 201}) {
        SCOPED_TRACE(count);
        recognizer_.calls = 0;
        generator_->clearOcrCache();
        QList<DocumentPage> document;
        for (int i = 0; i < count; ++i)
            document.append(page(QStringLiteral("p%1").arg(i), QByteArray("jpeg")));
        ASSERT_TRUE(generate(false, document));
        ASSERT_TRUE(generate(false, document));
        // 201 keys push out, one by one, each page just before it is looked up again.
        EXPECT_EQ(recognizer_.calls, count == 200 ? 200 : 402);
    }

    // A hit moves to the newest end; an edit makes a new key.
    generator_->clearOcrCache();
    const QList<DocumentPage> three = pages(3);
    ASSERT_TRUE(generate(false, three));
    ASSERT_TRUE(generate(false, {three[0]}));
    const auto keyOf = [](const DocumentPage &p) { return DraftSessionService::renderKey(p); };
    EXPECT_EQ(generator_->ocrCacheKeys(), (QStringList{keyOf(three[1]), keyOf(three[2]), keyOf(three[0])}));
    const DocumentPage edited = three[1].copyWith({.compressionQuality = 40});
    recognizer_.calls = 0;
    ASSERT_TRUE(generate(false, {edited}));
    EXPECT_EQ(recognizer_.calls, 1);
}

TEST_F(GeneratorTest, UnavailableRecognitionDropsEveryLayer)
{
    writer_->fakeBytes = true;
    const QList<DocumentPage> document = pages(3);
    recognizer_.failures[*document[0].imageBytes()] = TextRecognitionException::failed;
    recognizer_.failures[*document[2].imageBytes()] = TextRecognitionException::unavailable;

    const std::optional<QString> saved = generate(false, document);
    ASSERT_TRUE(saved);
    EXPECT_EQ(recognizer_.calls, 3);
    EXPECT_EQ(generator_->ocrFailedPages(), 0);
    EXPECT_EQ(*writer_->lastTextLayers, std::nullopt);
    EXPECT_FALSE(sideFileOf(*saved).contains("pagesText"));
    EXPECT_EQ(generator_->progressMessage(), std::nullopt);
}

TEST_F(GeneratorTest, APageThatIsNotRecognisedIsCountedAndNamedOnTheConsole)
{
    writer_->fakeBytes = true;
    const QString onDisk = home_->path() + QStringLiteral("/page.jpg");
    put(onDisk, QByteArray("picture on disk"));
    recognizer_.texts["picture on disk"] = QStringLiteral("do disco");
    QList<DocumentPage> document = pages(2);
    recognizer_.failures[*document[0].imageBytes()] = TextRecognitionException::failed;
    document.append(page("unreadable", std::nullopt));  // no bytes, no file
    document.append(page("disk", std::nullopt, 90, onDisk));

    const std::optional<QString> saved = generate(false, document);
    ASSERT_TRUE(saved);
    EXPECT_EQ(generator_->ocrFailedPages(), 2);
    EXPECT_EQ(consoleLines(), (QStringList{"OCR falhou numa página: TextRecognitionException",
                                           "OCR falhou numa página: FileSystemException"}));
    EXPECT_EQ(sideFileOf(*saved).value("pagesText").toArray(), QJsonArray({"", "texto", "", "do disco"}));
    EXPECT_EQ(writer_->lastTextLayers->value().size(), 2);

    // The next generation starts counting again.
    recognizer_.failures.clear();
    ASSERT_TRUE(generate(false, pages(1)));
    EXPECT_EQ(generator_->ocrFailedPages(), 0);
}

TEST_F(GeneratorTest, SideFilesAreReadWithTheCoverSettingForLegacyFiles)
{
    put(pathOf("current.pdf"), "pdf");
    put(pathOf("current.meta.json"), R"({"v":3,"hasCover":false,"qualities":[70],"part":2,"parts":3})");
    put(pathOf("legacy.pdf"), "pdf");
    put(pathOf("legacy.meta.json"), R"({"qualities":[80]})");

    const PdfMetadata current = runTask(generator_->readPdfMetadata(pathOf("current.pdf")));
    EXPECT_FALSE(current.isLegacy);
    EXPECT_FALSE(current.hasCover);
    EXPECT_EQ(current.part, 2);

    settings_->showCoverPage = false;
    const PdfMetadata legacy = runTask(generator_->readPdfMetadata(pathOf("legacy.pdf")));
    EXPECT_TRUE(legacy.isLegacy);
    EXPECT_FALSE(legacy.hasCover);
    EXPECT_EQ(legacy.qualities, QList<int>{80});
    // An unreadable setting counts as on; a legacy file then has a cover only when its first
    // page carries the cover's label.
    settings_->failOn = QStringLiteral("getShowCoverPage");
    for (const char *firstPage : {"Competência", "Relatório"}) {
        const QByteArray pdf = makePdf({{.text = QString::fromUtf8(firstPage)}, {.text = QStringLiteral("2")}});
        const QString path = writePdf(pathOf("labelled.pdf"), pdf);
        EXPECT_EQ(runTask(generator_->readPdfMetadata(path)).hasCover, firstPage[0] == 'C') << firstPage;
    }
    EXPECT_FALSE(runTask(generator_->readPdfMetadata(pathOf("missing.pdf"))).hasCover);

    EXPECT_FALSE(runTask(generator_->checkFileExists(form())));
    file(fileName());
    EXPECT_TRUE(runTask(generator_->checkFileExists(form())));
    runTask(generator_->deletePdf(pathOf(fileName())));
    EXPECT_FALSE(QFile::exists(pathOf(base() + ".meta.json")));
}

TEST_F(GeneratorTest, ClearingForgetsTheRunWithoutNotifying)
{
    writer_->fakeBytes = true;
    recognizer_.failures[*pages(1)[0].imageBytes()] = TextRecognitionException::failed;
    ASSERT_TRUE(generate(false, pages(2)));
    faulty_->fault = FaultyStorage::Fault{"savePdf", 2};
    ASSERT_FALSE(generate(false, pages(2)));
    ASSERT_TRUE(generator_->uiError());
    EXPECT_EQ(generator_->generatedPdfPaths().size(), 1); // only success changes them

    QSignalSpy changed(generator_.get(), &PdfGenerationProvider::changed);
    generator_->clear();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(generator_->generatedPdfPaths().isEmpty());
    EXPECT_EQ(generator_->uiError(), std::nullopt);
    EXPECT_EQ(generator_->ocrFailedPages(), 0);
    EXPECT_FALSE(generator_->ocrCacheKeys().isEmpty());
    generator_->clearOcrCache();
    EXPECT_TRUE(generator_->ocrCacheKeys().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    generator_->clearUiError();
    EXPECT_EQ(changed.count(), 1);

    const QList<DocumentPage> document = pages(3);
    EXPECT_EQ(generator_->estimateSizeBytes(document), pdfService().estimateTotalSize(document));
    EXPECT_DOUBLE_EQ(generator_->estimateSizeMB(document), pdfService().estimateTotalSize(document) / 1048576.0);
    EXPECT_EQ(generator_->estimatePartsCount(document), 1);
}

} // namespace
} // namespace paginor
