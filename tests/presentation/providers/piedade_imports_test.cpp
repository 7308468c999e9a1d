/*
 * Checks how folders, PDFs and lists of ficha images enter a batch, and what stays behind when a
 * file fails, the limit is reached or the user cancels. Each test starts a session first, because
 * its type decides which import is allowed: a folder needs a session without a type, and the ficha
 * batches run in a fichaC1 one. Imports are tasks driven by run(). The fake pipeline decides which
 * files fail and when renders finish, and several tests compare the batch's items with the
 * session's pages to catch pages left without an item.
 */
#include "presentation/providers/piedade_fixture.h"

#include "domain/entities/state_error.h"
#include "support/pdf_tools.h"

namespace paginor::test {
namespace {

using Type = PiedadeDocumentType;

const QString kLimit = QStringLiteral("Limite de 200 páginas por sessão. O restante não foi importado.");

class PiedadeImports : public PiedadeTest
{
protected:
    // Fills the batch with `count` captured items.
    void fill(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(QStringLiteral("fill%1.jpg").arg(i));
        // A fatal assertion leaves this helper only; the calling test carries on.
        ASSERT_EQ(capture(names), count);
    }

    QString writePdf(const QString &name, int pages) const
    {
        return test::writePdf(root_.path() + u'/' + name, makePdf(pages));
    }

    // Every distinct status text shown while the task that `startTask` makes runs. The task is made only
    // once we listen: it starts at once and may show its first status before its first wait.
    template<typename StartTask>
    QStringList statusesOf(StartTask &&startTask)
    {
        QStringList statuses;
        const auto connection =
            QObject::connect(batch_.get(), &PiedadeProvider::changed, batch_.get(), [this, &statuses] {
                // Only repeats in a row are dropped; a status that returns after a different one
                // is listed again.
                if (batch_->status() && (statuses.isEmpty() || statuses.last() != *batch_->status()))
                    statuses.append(*batch_->status());
            });
        run(startTask());
        // The slot writes to a local list, so it is cut off before that list goes away.
        QObject::disconnect(connection);
        return statuses;
    }
};

TEST_F(PiedadeImports, AFolderStopsAtTheLimitOfTwoHundred)
{
    start();
    fill(185);
    QStringList files;
    for (int i = 0; i < 25; ++i)
        files.append(QStringLiteral("/pics/f%1.jpg").arg(i));
    const QStringList statuses = statusesOf([&] { return batch_->importFolder(FolderScan{files}); });
    // With 185 items there is room for 15 of the 25 files. Images go in groups of ten, so progress
    // shows at 1 and 11, and the second group fills the last five places. The total counts the
    // files of the scan, not the room left.
    EXPECT_EQ(statuses.mid(0, 2), (QStringList{"Importando (1 de 25)", "Importando (11 de 25)"}));
    EXPECT_EQ(batch_->items().size(), 200);
    EXPECT_EQ(session_->pageCount(), 200);
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message, kLimit);
    EXPECT_FALSE(batch_->isImporting());
    EXPECT_FALSE(batch_->status());
    EXPECT_FALSE(batch_->importProgress());
}

TEST_F(PiedadeImports, AFolderEndingAtExactlyTwoHundredGivesNoWarning)
{
    start();
    fill(190);
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files.append(QStringLiteral("/pics/f%1.jpg").arg(i));
    // 190 + 10 fills the last place with no file left over; reaching the limit is not an error,
    // dropping a file is.
    run(batch_->importFolder(FolderScan{files}));
    EXPECT_EQ(batch_->items().size(), 200);
    EXPECT_FALSE(batch_->uiError());
}

TEST_F(PiedadeImports, APdfGoesAloneAndOneCrossingTheLimitIsCutBack)
{
    start();
    const QString pdf = writePdf(QStringLiteral("b.pdf"), 2);
    const QStringList statuses = statusesOf([&] {
        return batch_->importFolder(FolderScan{{QStringLiteral("/pics/a.jpg"), pdf, QStringLiteral("/pics/c.jpg")}});
    });
    // The PDF splits the run of images, so each of the three files is a step of its own instead of
    // sharing one group.
    EXPECT_EQ(statuses.mid(0, 3), (QStringList{"Importando (1 de 3)", "Importando (2 de 3)", "Importando (3 de 3)"}));
    // One image, two PDF pages and one image make four items.
    EXPECT_EQ(batch_->items().size(), 4);

    fill(190);
    // The batch holds 194 items here, so 12 more pages would make 206: six pages have to go again,
    // and z.jpg finds no room.
    run(batch_->importFolder(FolderScan{{writePdf(QStringLiteral("big.pdf"), 12), QStringLiteral("/pics/z.jpg")}}));
    EXPECT_EQ(batch_->items().size(), 200);
    EXPECT_EQ(session_->pageCount(), 200);
    EXPECT_EQ(batch_->uiError()->message, kLimit);
}

TEST_F(PiedadeImports, UnreadableFilesAreSummedUpInOneMessage)
{
    start();
    pipeline_.failingIngests = {QStringLiteral("/pics/bad1.jpg"), QStringLiteral("/pics/bad2.jpg")};
    run(batch_->importFolder(FolderScan{
        {QStringLiteral("/pics/bad1.jpg"), QStringLiteral("/pics/ok.jpg"), QStringLiteral("/pics/bad2.jpg")}}));
    EXPECT_EQ(batch_->items().size(), 1);
    ASSERT_TRUE(batch_->uiError());
    // Both failures are counted into the batch's message, and the session's own error must stay
    // empty or the user would be told twice.
    EXPECT_EQ(batch_->uiError()->message, QStringLiteral("2 arquivos não puderam ser importados."));
    EXPECT_FALSE(session_->uiError());

    // An empty scan ends at once and still reads the session.
    const auto rotate = [](const PageEdits &edits) { return edits.rotate(90); };
    // Rotating makes the earlier reading of the page stale. Without it the page would still be
    // current and the count below would stay at 0.
    run(session_->updateEditsWith(0, rotate));
    scripted_.calls = 0;
    run(batch_->importFolder(FolderScan{}));
    EXPECT_EQ(scripted_.calls, 1);
}

TEST_F(PiedadeImports, FolderImportNeedsAMixedSession)
{
    start(Type::envelope);
    try {
        run(batch_->importFolder(FolderScan{{QStringLiteral("/pics/a.jpg")}}));
        // Reached only when nothing was thrown; run() passes on what the task throws, and catching
        // it by hand lets the message be checked too.
        FAIL();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("A sessão não é mista."));
    }
}

TEST_F(PiedadeImports, AFichaC1BatchPairsImagesTwoByTwoInNameOrder)
{
    start(Type::fichaC1);
    // The paths are out of order on purpose. Sorting goes by file name without the folder, so
    // /t/img1.jpg comes first, and by number, so img2 comes before img10.
    run(batch_->importC1Batch({QStringLiteral("/s/img10.jpg"), QStringLiteral("/s/img2.jpg"),
                               QStringLiteral("/t/img1.jpg"), QStringLiteral("/s/img3.jpg"),
                               QStringLiteral("/s/img4.jpg")},
                              PageSource::gallery, true));
    QStringList order;
    for (const PiedadeItem &item : batch_->items())
        order.append(sourceName(item));
    EXPECT_EQ(order, (QStringList{"img1.jpg", "img2.jpg", "img3.jpg", "img4.jpg", "img10.jpg"}));
    // Five images make the pairs 1-2 and 3-4 and leave img10 as a front without its back, which is
    // why the next batch is refused.
    EXPECT_EQ(batch_->completePairs(), 2);
    EXPECT_TRUE(batch_->incompletePair());
    EXPECT_EQ(scripted_.calls, 0); // an import that was not cancelled leaves reading to the screen
    try {
        run(batch_->importC1Batch({QStringLiteral("/s/x.jpg")}, PageSource::gallery, true));
        FAIL();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Falta o verso da ficha anterior."));
    }
}

TEST_F(PiedadeImports, AFichaWithAFailedImageIsRejectedWhole)
{
    start(Type::fichaC1);
    // Images 3 and 4 form the second ficha. Image 4 fails, so image 3 must go as well, leaving 1,
    // 2, 5 and 6 as two complete pairs; a page count of 4 shows that image 3 left no page behind.
    pipeline_.failingIngests = {QStringLiteral("/s/4.jpg")};
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files.append(QStringLiteral("/s/%1.jpg").arg(i));
    run(batch_->importC1Batch(files, PageSource::gallery, false));
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message,
              QStringLiteral("A ficha 2 não pôde ser importada: confira as imagens 3 e 4 na ordem importada."));
    EXPECT_FALSE(session_->uiError());
    EXPECT_EQ(batch_->items().size(), 4);
    EXPECT_EQ(session_->pageCount(), 4);
    EXPECT_EQ(batch_->completePairs(), 2);
    EXPECT_FALSE(batch_->incompletePair());
}

TEST_F(PiedadeImports, AFichaC1BatchRespectsTheLimit)
{
    start(Type::fichaC1);
    // 198 items are 99 whole pairs and the next two captures close the hundredth, so the refusal
    // below comes from the limit and not from an open pair.
    fill(198);
    capture({"open-front.jpg"});
    capture({"open-back.jpg"});
    ASSERT_EQ(batch_->items().size(), 200);
    ASSERT_FALSE(batch_->incompletePair());
    run(batch_->importC1Batch({QStringLiteral("/s/a.jpg"), QStringLiteral("/s/b.jpg")}, PageSource::gallery, false));
    EXPECT_EQ(batch_->items().size(), 200);
    EXPECT_EQ(batch_->uiError()->message, kLimit);
}

TEST_F(PiedadeImports, CancellingAFichaC1BatchFinishesTheCurrentFichaThenReads)
{
    start(Type::fichaC1);
    // Holding the renders keeps the import inside its first ficha, so the cancel arrives while
    // there is still something to finish.
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    auto import = batch_->importC1Batch({QStringLiteral("/s/1.jpg"), QStringLiteral("/s/2.jpg"),
                                         QStringLiteral("/s/3.jpg"), QStringLiteral("/s/4.jpg")},
                                        PageSource::gallery, false);
    ASSERT_TRUE(batch_->isImporting());
    EXPECT_TRUE(batch_->canCancelImport());
    batch_->cancelImport();
    EXPECT_EQ(batch_->status(), QStringLiteral("Cancelando a importação..."));
    EXPECT_FALSE(batch_->canCancelImport());
    // The hold is lifted before the waiting renders are released, so the renders that follow are
    // not held in turn.
    pipeline_.holdRender = {};
    pipeline_.releaseRenders();
    run(std::move(import));
    // Images 1 and 2 are kept as a whole ficha, and 3 and 4 are never imported. The two
    // recognitions come from the import itself, since nothing here calls readAll().
    EXPECT_EQ(batch_->items().size(), 2);
    EXPECT_EQ(scripted_.calls, 2);
    EXPECT_FALSE(batch_->isImporting());
}

} // namespace
} // namespace paginor::test
