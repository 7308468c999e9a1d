/*
 * Saves whole batches into a temporary home folder and checks the files on disk, the error shown
 * and the state left behind. The fixture replaces the session and batch it inherits with ones that
 * use the real image pipeline and a PDF writer that can be told to fail. A test starts a batch,
 * captures coloured pages, gives each pair a prontuário and then runs save(). The order counts,
 * since prontuários are set on items that exist only after the capture.
 */
#include "presentation/providers/failing_pdf.h"
#include "presentation/providers/piedade_fixture.h"
#include "support/console_capture.h"

#include "domain/entities/state_error.h"
#include "domain/repositories/pdf_repository.h"
#include "infrastructure/services/image/image_pipeline_service.h"
#include "support/pdf_tools.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace paginor::test {
namespace {

using Type = PiedadeDocumentType;

// Saves need real page images: the session here runs on the real image pipeline.
class PiedadeSave : public PiedadeTest
{
protected:
    PiedadeSave()
        : realPipeline_(ImagePipelineService::sharedFullSizeQueue())
        , failingPdf_(pdf_)
    {
        // The base class has already built a session and a batch over the fake pipeline. The batch
        // works on the session, so it is disposed first and rebuilt last.
        batch_->dispose();
        session_->dispose();
        session_ = std::make_unique<DocumentProvider>(realPipeline_, *generator_, filed(), compression_, *drafts_,
                                                      *preferences_, CaptureSourceCleaner::none());
        batch_ = std::make_unique<PiedadeProvider>(*session_, scripted_, *storage_, failingPdf_, realPipeline_);
        previous_ = qInstallMessageHandler(recordConsole);
        // The recorded lines are shared between tests, so they are emptied here; otherwise a check
        // of the exact console output would also see an earlier test's lines.
        consoleLines().clear();
    }
    // The message handler is global to the process. Without this, later tests would go on writing
    // to the recorder.
    ~PiedadeSave() override { qInstallMessageHandler(previous_); }

    // Captures coloured JPEG pages of the given colours.
    void captureColours(const QList<QColor> &colours)
    {
        QStringList paths;
        for (const QColor &colour : colours) {
            // The file is named after the colour's hex value without the #, as in ff0000.jpg.
            // Colours within one call must therefore differ, or one page would overwrite another.
            const QString path = root_.path() + QStringLiteral("/%1.jpg").arg(colour.name().mid(1));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(makeJpeg(120, 80, colour, 90));
            paths.append(path);
        }
        ASSERT_EQ(run(batch_->importCaptured(paths, PageSource::nativeScanner)), colours.size());
    }

    // Types a prontuário on each pair, so that nothing needs reading.
    void typeProntuarios()
    {
        // Pages come in as front, back, front, back, so a step of two reaches the first side of
        // each pair. Pair one gets 100, which appears as 000100 in the file name, and pair two
        // gets 102.
        const QList<PiedadeItem> items = batch_->items();
        for (int i = 0; i < items.size(); i += 2)
            batch_->setProntuario(items[i].id(), QString::number(100 + i));
    }

    // The year and month folders follow from the form's March 2024.
    QString folder() const { return root_.path() + QStringLiteral("/home/Paginor/PIEDADE/2024/MARCO"); }
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    ImagePipelineService realPipeline_;
    FailingPdf failingPdf_;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(PiedadeSave, AMergedFichaC1IsOneJpegWithTheFrontOnTop)
{
    start(Type::fichaC1, true, PiedadeFileFormat::jpeg);
    captureColours({Qt::red, Qt::blue});
    typeProntuarios();
    ASSERT_TRUE(batch_->canSave());
    const std::optional<QStringList> saved = run(batch_->save());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1);
    EXPECT_EQ(filesInFolder(), QStringList{"000100_c1_MARCO_2024.jpg"});
    const QImage merged(saved->first());
    ASSERT_FALSE(merged.isNull());
    // Two pages 80 pixels high are stacked: 80 + 80 = 160.
    EXPECT_EQ(merged.height(), 160);
    // Each page has its colour in its top-left corner.
    const QColor top = merged.pixelColor(20, 12);
    // Row 92 is row 12 of the second page, as 80 + 12 = 92.
    const QColor bottom = merged.pixelColor(20, 92);
    // JPEG does not keep exact colours, so the channels are compared with each other and not with
    // fixed values.
    EXPECT_GT(top.red(), top.blue());
    EXPECT_GT(bottom.blue(), bottom.red());

    // A successful save ends the batch and the session's Piedade mode; the count and folder of the
    // last save stay readable afterwards.
    EXPECT_FALSE(batch_->isActive());
    EXPECT_FALSE(session_->isPiedadeSession());
    EXPECT_EQ(batch_->lastSavedCount(), 1);
    ASSERT_TRUE(batch_->lastSavedHomeFolder());
    EXPECT_EQ(batch_->lastSavedHomeFolder()->year, 2024);
    EXPECT_EQ(batch_->lastSavedFolder(), QStringLiteral("PIEDADE/2024/MARCO"));
}

TEST_F(PiedadeSave, UnmergedSidesKeepTheirPageBytes)
{
    start(Type::fichaC1, false, PiedadeFileFormat::jpeg);
    captureColours({Qt::red, Qt::blue});
    typeProntuarios();
    // The bytes are collected before saving, because a successful save ends the batch.
    QList<QByteArray> pages;
    for (const DocumentPage &page : session_->pages())
        pages.append(*page.imageBytes());
    const std::optional<QStringList> saved = run(batch_->save());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2);
    for (int i = 0; i < 2; ++i) {
        QFile file(saved->at(i));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Equal bytes show that a single side is written as it is, without being encoded again,
        // and that the saved paths follow the page order.
        EXPECT_EQ(file.readAll(), pages[i]);
    }
    EXPECT_EQ(filesInFolder(), (QStringList{"000100_c1_frente_MARCO_2024.jpg", "000100_c1_verso_MARCO_2024.jpg"}));
}

TEST_F(PiedadeSave, PdfsHaveACoverPageOnlyWhenAskedFor)
{
    for (const bool cover : {false, true}) {
        SCOPED_TRACE(cover ? "cover" : "no cover");
        // The second round uses April, so its file goes to another month's folder and cannot clash
        // with the one from the first round.
        batch_->startSession(batchForm(Type::fichaC1, cover ? 4 : 3), cover, PiedadeFileFormat::pdf, true);
        // The names in the folder are loaded asynchronously, so the test waits for them before
        // going on.
        ASSERT_TRUE(waitUntil([this] { return batch_->existingLoaded(); }));
        captureColours({Qt::red, Qt::blue});
        typeProntuarios();
        const std::optional<QStringList> saved = run(batch_->save());
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), 1);
        // The merged pair fills two PDF pages, and the cover adds a third.
        EXPECT_EQ(pdfPageSizes(saved->first()).size(), cover ? 3u : 2u);
    }
}

TEST_F(PiedadeSave, ANameTakenBeforeSavingStopsTheSaveUntilNumbered)
{
    start(Type::fichaC1, true, PiedadeFileFormat::pdf);
    captureColours({Qt::red, Qt::blue});
    typeProntuarios();
    const PiedadeItem front = batch_->items().first();
    const QString name = *batch_->proposedName(front);
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The file appears after the batch has started and proposed its name, so only a fresh look at
    // the folder during save() can find it.
    QFile taken(folder() + u'/' + name);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    EXPECT_FALSE(run(batch_->save()));
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message, QStringLiteral("Um nome já existe na pasta. Confira os itens marcados."));
    EXPECT_FALSE(batch_->uiError()->retryable);
    // The refused save also brings the item's issue up to date, so the user can see which item to
    // change.
    EXPECT_EQ(batch_->issueFor(batch_->items().first()), PiedadeIssue::duplicateName);
    EXPECT_FALSE(batch_->isSaving());
    EXPECT_TRUE(batch_->isActive());

    // Marking the front is enough: the merged pair is one output, and its name moves on to (1).
    batch_->saveAsSequence(front.id());
    const std::optional<QStringList> saved = run(batch_->save());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->first().endsWith(QStringLiteral("000100_c1_MARCO_2024 (1).pdf")))
        << saved->first().toStdString();
}

TEST_F(PiedadeSave, AFailureOnTheThirdFileLeavesTheFolderEmpty)
{
    // Six unmerged sides mean six files, so the failure comes in the middle of the batch.
    start(Type::fichaC1, false, PiedadeFileFormat::pdf);
    captureColours({Qt::red, Qt::blue, Qt::green, Qt::yellow, Qt::cyan, Qt::magenta});
    typeProntuarios();
    failingPdf_.failAt = 3;
    EXPECT_FALSE(run(batch_->save()));
    EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(u' ').toStdString();
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message,
              QStringLiteral("Não foi possível salvar os arquivos. Nada foi gravado. Tente novamente."));
    EXPECT_TRUE(batch_->uiError()->retryable);
    // The console line names the kind of error only, with no path, file name or prontuário in it.
    EXPECT_EQ(consoleLines(), QStringList{"Piedade: gravação falhou (StateError)"});
    EXPECT_TRUE(batch_->isActive());
    EXPECT_EQ(batch_->items().size(), 6);
    // Nothing is lost by the failure: the six items stay and the batch can be saved again, which
    // is what a retryable error promises.
    EXPECT_TRUE(batch_->canSave());
}

TEST_F(PiedadeSave, APiedadeFolderLinkedOutsideIsRefusedWithoutWritingThere)
{
    QTemporaryDir elsewhere(sandboxRoot() + QStringLiteral("/outside-XXXXXX"));
    ASSERT_TRUE(QDir().mkpath(root_.path() + QStringLiteral("/home/Paginor")));
    // PIEDADE becomes a link to a folder outside the documents folder. It is put in place before
    // the batch starts, so each step of the batch meets it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), root_.path() + QStringLiteral("/home/Paginor/PIEDADE")));
    start(Type::fichaC1, false, PiedadeFileFormat::pdf);
    captureColours({Qt::red, Qt::blue});
    typeProntuarios();

    EXPECT_FALSE(run(batch_->save()));
    // Hidden entries are listed too, so a temporary file left behind would also fail the test.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message,
              QStringLiteral("Não foi possível salvar os arquivos: a pasta de destino fica fora da pasta de "
                             "documentos. Nada foi gravado."));
    // Trying again would meet the same link, so no retry is offered.
    EXPECT_FALSE(batch_->uiError()->retryable);
    EXPECT_EQ(batch_->items().size(), 2);
}

TEST_F(PiedadeSave, NothingIsSavedWhileReadingRuns)
{
    start(Type::fichaC1, true, PiedadeFileFormat::pdf);
    captureColours({Qt::red, Qt::blue});
    typeProntuarios();
    // Holding the reader keeps readAll() unfinished, so the save below is tried while reading is
    // still under way.
    scripted_.hold = true;
    auto reading = batch_->readAll();
    ASSERT_TRUE(batch_->isReading());
    EXPECT_FALSE(batch_->canSave());
    // The spy is attached after reading has begun, so it counts only what the refused save itself
    // emits. A count of 0 means that the refusal changes nothing on screen.
    QSignalSpy notified(batch_.get(), &PiedadeProvider::changed);
    EXPECT_FALSE(run(batch_->save()));
    EXPECT_EQ(notified.count(), 0);
    // The held reading must be let go and run to its end before the test finishes, as it still
    // works on the batch.
    scripted_.release();
    run(std::move(reading));
    EXPECT_TRUE(filesInFolder().isEmpty());
}

} // namespace
} // namespace paginor::test
