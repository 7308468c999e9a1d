/*
 * Runs generations through a provider backed by controllable storage, writer, recogniser and
 * settings, and checks what a screen would read from it afterwards. A test plants its faults in
 * the fakes, drives the coroutine to its end through the fixture's helpers, then compares the
 * answer with the saved paths, error, progress and failed-page count. The changed signal is
 * sampled or counted where the order or number of notifications matters.
 */
#include "presentation/providers/pdf_generation_provider.h"

#include "support/filing_fixture.h"
#include "support/qt_printers.h"
#include "support/task_runner.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {

// GoogleTest finds this by argument-dependent lookup, so it stands in paginor itself: the unnamed
// namespace below would not be searched. The flag prints as 1 or 0.
void PrintTo(const UiError &error, std::ostream *os)
{
    *os << "UiError(\"" << error.message.toStdString() << "\", retryable " << error.retryable << ')';
}

namespace {

using namespace test;

// What the screens see of a filing; the files themselves are the filing service's tests.
class GeneratorTest : public FilingTest
{
protected:
    void build() override { generator_ = std::make_unique<PdfGenerationProvider>(makeFiling()); }
    void release() override { generator_.reset(); }

    // Waits for the coroutine, so the assertions see the provider's final state. A nullopt covers
    // failures, refusals and empty requests alike; uiError() and the notifications tell them
    // apart.
    std::optional<QString> generate(bool overwriteBase, const QList<DocumentPage> &document,
                                    const DocumentFormData &formData = form())
    {
        return runTask(generator_->generatePdf(overwriteBase, formData, true, document));
    }
    std::optional<QString> replace(const QStringList &sources, const QList<DocumentPage> &document,
                                   const DocumentFormData &formData = form())
    {
        return runTask(generator_->generatePdfAndReplace(sources, formData, true, document));
    }

    std::unique_ptr<PdfGenerationProvider> generator_;
};

TEST_F(GeneratorTest, AGenerationShowsItsProgressAndAnswersTheSavedPaths)
{
    writer_->fakeBytes = true;
    QStringList progress;
    QList<bool> generating;
    // Samples the state at each notification, which shows whether the flags were already set when
    // the signal went out. The lambda refers to local lists, so it must not fire after the test
    // body ends.
    QObject::connect(generator_.get(), &PdfGenerationProvider::changed, [&] {
        generating.append(generator_->isGenerating());
        if (generator_->progressMessage())
            progress.append(*generator_->progressMessage());
    });

    const std::optional<QString> saved = generate(false, pages(2));

    ASSERT_EQ(saved, pathOf(fileName()));
    EXPECT_EQ(generator_->generatedPdfPaths(), QStringList{*saved});
    // The list is not deduplicated, so equality also requires that each page's message is seen at
    // exactly one notification.
    EXPECT_EQ(progress, (QStringList{"Reconhecendo texto (1 de 2)", "Reconhecendo texto (2 de 2)"}));
    EXPECT_TRUE(generating.first());
    EXPECT_FALSE(generating.last());
    EXPECT_FALSE(generator_->isGenerating());
    EXPECT_EQ(generator_->progressMessage(), std::nullopt);
    EXPECT_EQ(generator_->uiError(), std::nullopt);
    EXPECT_EQ(generator_->ocrFailedPages(), 0);

    // Every part, in order.
    writer_->split = {1, 1};
    // Two pages split into two parts give two files: the call answers the first path only, while
    // generatedPdfPaths() holds both.
    ASSERT_EQ(generate(false, pages(2)), pathOf(numbered(1)));
    EXPECT_EQ(generator_->generatedPdfPaths(), (QStringList{pathOf(numbered(1)), pathOf(numbered(2))}));
}

TEST_F(GeneratorTest, AFailureIsToldInTheWordsOfItsAction)
{
    struct Case
    {
        const char *what;
        bool replacing;
        // Names a storage call and which occurrence of it fails, with an errno where the cause
        // matters; nullopt leaves the storage working.
        std::optional<FaultyStorage::Fault> fault;
        QString department; // the form's; one that normalises to nothing fails at once
        QString message;
    };
    const QString generic = QStringLiteral("Não foi possível gerar o PDF. Tente novamente.");
    const QString genericSave = QStringLiteral("Não foi possível salvar o PDF. Tente novamente.");
    // The full disk is the one cause here with its own sentence. The other rows fall back to the
    // generic one of their action, "gerar" for a generation and "salvar" for a replacement, and
    // every row offers a retry.
    const Case cases[] = {
        {"second side file", false, FaultyStorage::Fault{"savePdfMetadata", 2}, "Tesouraria", generic},
        {"first part, disk full", false, FaultyStorage::Fault{"savePdf", 1, ENOSPC}, "Tesouraria",
         "Não foi possível gerar o PDF: sem espaço no aparelho. Libere espaço e tente novamente."},
        {"the commit of the three", false, FaultyStorage::Fault{"commitPdfSet", 1}, "Tesouraria", generic},
        {"the commit of the three, replacing", true, FaultyStorage::Fault{"commitPdfSet", 1}, "Tesouraria",
         genericSave},
        {"a draft's department that names no folder", false, std::nullopt, "../", generic},
        {"a draft's department that names no folder, replacing", true, std::nullopt, "日本", genericSave},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writer_->fakeBytes = true;
        writer_->split = {1, 1, 1};
        // The source to be replaced in the replacing rows; in the others just a file that is
        // already there.
        file(numbered(1));
        // Assigned in every row, so a row without a fault also clears the one before.
        faulty_->fault = c.fault;
        // Going through JSON changes the department alone and keeps the rest of form().
        QJsonObject record = form().toJson().toQJsonValue().toObject();
        record.insert(QStringLiteral("department"), c.department);
        const DocumentFormData formData = DocumentFormData::fromJson(record);

        const std::optional<QString> saved =
            c.replacing ? replace({pathOf(numbered(1))}, pages(3), formData) : generate(false, pages(3), formData);
        EXPECT_EQ(saved, std::nullopt);
        EXPECT_EQ(generator_->uiError(), (UiError{c.message, true}));
        EXPECT_TRUE(generator_->generatedPdfPaths().isEmpty());
        EXPECT_FALSE(generator_->isGenerating());
    }

    // A file filed under the free name meanwhile is a failure of the generation too.
    reset();
    // Fills the target path just before the commit, when the name has already been chosen as free.
    faulty_->beforeCall = [&](const QString &call, const QString &path) {
        if (call == "commitPdfSet")
            put(path, "filed by someone else meanwhile");
    };
    EXPECT_EQ(generate(false, pages(1)), std::nullopt);
    EXPECT_EQ(generator_->uiError(), (UiError{generic, true}));
}

TEST_F(GeneratorTest, AFolderLinkedOutsideTheDocumentsFolderIsToldWithoutARetry)
{
    // The department's folder is a link to an empty folder elsewhere.
    QTemporaryDir elsewhere(sandboxRoot() + QStringLiteral("/outside-XXXXXX"));
    ASSERT_TRUE(QDir().mkpath(home_->path() + QStringLiteral("/Paginor")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), home_->path() + QStringLiteral("/Paginor/TESOURARIA")));
    writer_->fakeBytes = true;

    EXPECT_EQ(generate(false, pages(1)), std::nullopt);
    // Not retryable: the link would still be there at the next attempt.
    EXPECT_EQ(generator_->uiError(),
              (UiError{"Não foi possível gerar o PDF: a pasta de destino fica fora da pasta de documentos.", false}));
    // Hidden entries are listed too, so a leftover temporary dot file would also fail the test.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST_F(GeneratorTest, ASourceThatCannotBeDeletedIsToldWithTheSavedFiles)
{
    writer_->fakeBytes = true;
    for (int k = 1; k <= 3; ++k)
        file(numbered(k));
    faulty_->undeletable = {pathOf(numbered(1))};

    const std::optional<QString> saved =
        replace({pathOf(numbered(1)), pathOf(numbered(2)), pathOf(numbered(3))}, pages(1));

    ASSERT_EQ(saved, pathOf(fileName()));
    EXPECT_EQ(generator_->generatedPdfPaths(), QStringList{*saved});
    // An error can stand beside a successful answer: the new file is kept and reported although
    // one of the three sources stayed.
    EXPECT_EQ(generator_->uiError(),
              (UiError{"Os arquivos foram salvos, mas não foi possível excluir o original.", false}));
}

TEST_F(GeneratorTest, PiedadeFormsAreRefusedBeforeAnythingStarts)
{
    QSignalSpy changed(generator_.get(), &PdfGenerationProvider::changed);
    EXPECT_EQ(generate(false, pages(1), form("Tesouraria", LocationType::piedade)), std::nullopt);
    // One notification for the error alone; a run that had started would also have signalled its
    // start and end.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(generator_->uiError(),
              (UiError{"Os documentos da Piedade são salvos um a um, na revisão da Piedade.", false}));
    EXPECT_TRUE(faulty_->calls.isEmpty());

    // No pages: nothing at all.
    EXPECT_EQ(generate(false, {}), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GeneratorTest, ACallWhileGeneratingAnswersNoneAndChangesNothing)
{
    writer_->fakeBytes = true;
    settings_->holdOn = QStringLiteral("get searchable_pdf");
    // The task runs at once up to the held setting, so the provider is already busy when the call
    // returns. It is kept in a variable to be awaited after the release.
    QCoro::Task<std::optional<QString>> first = generator_->generatePdf(false, form(), true, pages(1));
    ASSERT_TRUE(generator_->isGenerating());
    // Should a second run start after all, it must not wait on the held setting for ever.
    QTimer::singleShot(2000, generator_.get(), [this] { settings_->release(); });
    // Created after the first run has started, so it counts only what the two refused calls emit.
    QSignalSpy changed(generator_.get(), &PdfGenerationProvider::changed);

    EXPECT_EQ(generate(false, pages(1)), std::nullopt);
    EXPECT_EQ(replace({pathOf(fileName())}, pages(1)), std::nullopt);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(generator_->isGenerating());

    settings_->release();
    EXPECT_EQ(runTask(std::move(first)), pathOf(fileName()));
    // One PDF and its side file: neither refused call wrote anything.
    EXPECT_EQ(names(), sorted({base() + ".meta.json", fileName()}));
    EXPECT_EQ(generator_->uiError(), std::nullopt);
}

TEST_F(GeneratorTest, PagesNotRecognisedAreCountedUntilTheNextGeneration)
{
    writer_->fakeBytes = true;
    QList<DocumentPage> document = pages(2);
    recognizer_.failures[*document[0].imageBytes()] = TextRecognitionException::failed;
    document.append(page("unreadable", std::nullopt)); // no bytes, no file

    ASSERT_TRUE(generate(false, document));
    // One page whose recognition fails and one without an image make two, yet the PDF is still
    // saved.
    EXPECT_EQ(generator_->ocrFailedPages(), 2);

    // The next generation starts counting again.
    recognizer_.failures.clear();
    ASSERT_TRUE(generate(false, pages(1)));
    EXPECT_EQ(generator_->ocrFailedPages(), 0);

    // A recogniser found missing half-way counts no page as failed.
    const QList<DocumentPage> three = pages(3);
    // The first page's picture was recognised in the run before. Its cached result would keep the
    // recogniser from being asked, and the failure planted next would not occur.
    generator_->clearOcrCache();
    recognizer_.failures[*three[0].imageBytes()] = TextRecognitionException::failed;
    recognizer_.failures[*three[2].imageBytes()] = TextRecognitionException::unavailable;
    ASSERT_TRUE(generate(false, three));
    // Page one had failed before page three found the recogniser unavailable, so this also shows
    // that an earlier count is dropped.
    EXPECT_EQ(generator_->ocrFailedPages(), 0);
    EXPECT_EQ(generator_->progressMessage(), std::nullopt);
}

TEST_F(GeneratorTest, ClearingForgetsTheRunWithoutNotifying)
{
    writer_->fakeBytes = true;
    // The same picture opens pages(2), so the run leaves a non-zero count for clear() to reset.
    recognizer_.failures[*pages(1)[0].imageBytes()] = TextRecognitionException::failed;
    ASSERT_TRUE(generate(false, pages(2)));
    // Occurrences are counted across runs: the first generation made savePdf call 1, so call 2
    // falls in the second.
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
    // clear() keeps the recognised text, which has its own clearing call.
    EXPECT_FALSE(generator_->ocrCacheKeys().isEmpty());
    generator_->clearOcrCache();
    EXPECT_TRUE(generator_->ocrCacheKeys().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    generator_->clearUiError();
    // clearUiError() notifies even though clear() had already removed the error.
    EXPECT_EQ(changed.count(), 1);

    const QList<DocumentPage> document = pages(3);
    EXPECT_EQ(generator_->estimateSizeBytes(document), pdfService().estimateTotalSize(document));
    EXPECT_DOUBLE_EQ(generator_->estimateSizeMB(document), pdfService().estimateTotalSize(document) / 1048576.0);
    EXPECT_EQ(generator_->estimatePartsCount(document), 1);
}

} // namespace
} // namespace paginor
