/*
 * Drives the review screen's controller over a real batch and session, while fakes record the
 * screens it opens, the dialogs it asks and the messages it shows. A test loads a batch with
 * start, capture and readAll, acts on the controller or its list model, and compares texts, rows
 * and recorded calls. A task that waits at a dialog or an opened screen is created first, answered
 * or popped through the fake, and then run to its end. The second fixture rebuilds session and
 * batch on a real image pipeline and a PDF generator that fails on request, because its tests save
 * files.
 */
#include "presentation/pages/piedade/piedade_review_controller.h"

#include "infrastructure/services/image/image_pipeline_service.h"
#include "presentation/models/piedade_document_types.h"
#include "presentation/pages/edit/crop_edit_mode.h"
#include "presentation/providers/failing_pdf.h"
#include "presentation/providers/piedade_fixture.h"
#include "presentation/widgets/common/announcer.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/model_checker.h"
#include "support/pdf_tools.h"
#include "support/recording_dialog_presenter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace paginor::test {
namespace {

using Type = PiedadeDocumentType;

// The review screen's controller over a real batch, with a navigator, dialogs, messages and an
// announcer that record what the screen did.
class PiedadeReview : public PiedadeTest
{
protected:
    // The controller keeps the pointers it gets here, so a fixture that replaces the batch or
    // session has to call setServices again. The leave routine just counts, which lets a test tell
    // a request to leave from a plain pop of the screen.
    PiedadeReview()
    {
        controller_.setServices(services());
        controller_.setLeaveRoutine([this]() -> QCoro::Task<void> {
            ++leaves_;
            co_return;
        });
    }

    // Reads batch_ and session_ at the moment of the call, so calling it after either was rebuilt
    // gives the new objects. The pointers own nothing; the fixture keeps the objects.
    PiedadeReviewController::Services services()
    {
        return {
            .batch = batch_.get(),
            .document = session_.get(),
            .navigator = &navigator_,
            .dialogs = &dialogs_,
            .messages = &messages_,
            .announcer = &announcer_,
        };
    }

    // Three Declarações de Trânsito: two complete, the last without a número on the page.
    void threeTransits()
    {
        start(Type::declaracaoTransito);
        // Texts are keyed by file name, so they must match the names given to capture below. The
        // readings are scripted before readAll runs, since that is when they are asked for.
        scripted_.texts.insert(QStringLiteral("a.jpg"), transit(QStringLiteral("111111"), QStringLiteral("123456")));
        scripted_.texts.insert(QStringLiteral("b.jpg"), transit(QStringLiteral("222222"), QStringLiteral("234567")));
        scripted_.texts.insert(
            QStringLiteral("c.jpg"),
            {line(QStringLiteral("DECLARACAO DE TRANSITO"), 0.04), line(QStringLiteral("Pront.: 333333"), 0.12)});
        // A failed ASSERT in a helper returns from the helper alone: readAll would be skipped, but
        // the calling test would go on.
        ASSERT_EQ(capture({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}), 3);
        run(batch_->readAll());
    }

    // Looks the id up by the item's present place. After a delete or an insert the same index can
    // name another item, so tests that follow one item keep its id in a variable.
    QString idAt(int index) const { return batch_->items().at(index).id(); }
    // Gives a reference to the row as it stands now; tests call it afresh after each change
    // instead of holding on to it.
    const PiedadeCardRow &row(int index) { return controller_.model()->rows().at(index); }

    FakeNavigator navigator_;
    RecordingDialogPresenter dialogs_;
    TransientMessageQueue messages_;
    Announcer announcer_;
    // Declared after the fakes it points to, so it is destroyed before them.
    PiedadeReviewController controller_;
    int leaves_ = 0;
};

// The wording functions are static and need no batch. Singular is for exactly one: zero takes the
// plural, as in "0 arquivos salvos". In the summary the number of ready items decides between
// "pronto" and "prontos", while "para revisar" stays the same.
TEST(PiedadeReviewTexts, CountsReadInPortuguese)
{
    struct Case
    {
        int count;
        QString files;
        QString save;
        QString result;
    };
    const QString folder = QStringLiteral("PIEDADE/2024/MARCO");
    for (const Case &c : {Case{1, "1 arquivo", "Salvar 1 arquivo", "1 arquivo salvo em PIEDADE/2024/MARCO"},
                          Case{3, "3 arquivos", "Salvar 3 arquivos", "3 arquivos salvos em PIEDADE/2024/MARCO"},
                          Case{0, "0 arquivos", "Salvar 0 arquivos", "0 arquivos salvos em PIEDADE/2024/MARCO"}}) {
        EXPECT_EQ(PiedadeReviewController::filesText(c.count), c.files);
        EXPECT_EQ(PiedadeReviewController::saveTextFor(c.count), c.save);
        EXPECT_EQ(PiedadeReviewController::resultMessageFor(c.count, folder), c.result);
    }
    EXPECT_EQ(PiedadeReviewController::confirmTitleFor(3, folder),
              QStringLiteral("Salvar 3 arquivos em PIEDADE/2024/MARCO?"));
    EXPECT_EQ(PiedadeReviewController::summaryFor(3, 1), QStringLiteral("3 prontos · 1 para revisar"));
    EXPECT_EQ(PiedadeReviewController::summaryFor(1, 0), QStringLiteral("1 pronto · 0 para revisar"));
    EXPECT_EQ(PiedadeItemListModel::positionLabelFor(2, 5), QStringLiteral("Documento 2 de 5"));
}

// One incomplete item blocks the whole save. The save text still counts all three files, while the
// summary splits them into 2 ready and 1 to review. Typing the missing number through the model
// clears the issue, and row, summary and canSave follow at once without another reading.
TEST_F(PiedadeReview, TheSummaryAndTheSaveBarFollowTheIssues)
{
    threeTransits();
    EXPECT_EQ(controller_.summaryText(), QStringLiteral("2 prontos · 1 para revisar"));
    EXPECT_EQ(controller_.saveText(), QStringLiteral("Salvar 3 arquivos"));
    EXPECT_TRUE(controller_.hasIssues());
    EXPECT_FALSE(controller_.canSave());
    EXPECT_FALSE(controller_.mixed());
    EXPECT_EQ(row(2).issue, PiedadeIssue::missingNumero);
    // No file name is proposed while the number is missing; the row gets one as soon as it is
    // typed below.
    EXPECT_EQ(row(2).proposedName, QString());
    EXPECT_EQ(row(0).positionLabel, QStringLiteral("Documento 1 de 3"));
    EXPECT_TRUE(row(0).showNumero);
    // Read out per card: its status, and its picture's button by its place as well as its label.
    EXPECT_EQ(row(0).statusText, QStringLiteral("OK"));
    EXPECT_EQ(row(2).statusText, QStringLiteral("Revisar: ") + row(2).issueMessage);
    EXPECT_FALSE(row(2).issueMessage.isEmpty());
    EXPECT_EQ(row(1).editImageName,
              QStringLiteral("Editar a imagem: ") + row(1).label + QStringLiteral(", Documento 2 de 3"));
    // The place in the name keeps two buttons apart for a screen reader even when the labels of
    // their cards are equal.
    EXPECT_NE(row(0).editImageName, row(1).editImageName);

    controller_.model()->setNumero(idAt(2), QStringLiteral("345678"));
    EXPECT_EQ(row(2).statusText, QStringLiteral("OK"));
    EXPECT_EQ(controller_.summaryText(), QStringLiteral("3 prontos · 0 para revisar"));
    EXPECT_FALSE(controller_.hasIssues());
    EXPECT_TRUE(controller_.canSave());
    EXPECT_FALSE(row(2).proposedName.isEmpty());
    // The screen reader hears the summary once it settles.
    EXPECT_TRUE(QTest::qWaitFor([this] { return announcer_.text() == QStringLiteral("3 prontos · 0 para revisar"); }));
}

// The summary is said once the batch rests: not for the empty batch the screen opens on, not
// between the import and the reading that follows it, and after every reading, even one that
// ends with the counts it began with.
TEST_F(PiedadeReview, TheSummaryIsSaidOnceTheBatchRests)
{
    // The announcer's text shows just the latest message. The spy keeps the whole sequence, so a
    // summary said too early or said twice can be seen.
    QSignalSpy said(&announcer_, &Announcer::announced);
    // Keeps the announcements that hold the plural "prontos" and drops any others. That covers the
    // counts this test can meet, "0 prontos" and "2 prontos"; a summary with "1 pronto" would not
    // be matched.
    const auto summariesSaid = [&said] {
        QStringList summaries;
        for (const QList<QVariant> &call : std::as_const(said)) {
            if (call.first().toString().contains(QStringLiteral("prontos")))
                summaries << call.first().toString();
        }
        return summaries;
    };
    // Waits the controller's own settling time plus 200 ms of margin, with the event loop running
    // so that its timers can fire.
    const auto rest = [] { QTest::qWait(int(PiedadeReviewController::kSummarySettle.count()) + 200); };
    start(Type::declaracaoTransito);
    rest();
    EXPECT_EQ(summariesSaid(), QStringList());

    // Starts the batch again, imports and reads before the pause. A single summary afterwards
    // shows that the state between import and reading was not announced.
    threeTransits();
    rest();
    EXPECT_EQ(summariesSaid(), QStringList{QStringLiteral("2 prontos · 1 para revisar")});

    // Item 0 was complete and reads the same again, so the counts stay at 2 and 1. The second,
    // identical summary proves that the announcement follows the end of a reading, not a change of
    // the text.
    run(batch_->readItem(idAt(0), true));
    rest();
    EXPECT_EQ(
        summariesSaid(),
        (QStringList{QStringLiteral("2 prontos · 1 para revisar"), QStringLiteral("2 prontos · 1 para revisar")}));
}

// Both images carry the number 123456 and become one file, so the batch has two items but
// fileCount is 1. The save text follows the files, not the items. Both rows know they belong
// together, and just the second is marked as the back.
TEST_F(PiedadeReview, OneFileReadsSingularAndAMergedFichaCountsOnce)
{
    start(Type::fichaC1, true);
    scripted_.texts.insert(QStringLiteral("f.jpg"), c1Front(QStringLiteral("123456")));
    scripted_.texts.insert(QStringLiteral("v.jpg"), c1Back(QStringLiteral("123456")));
    ASSERT_EQ(capture({QStringLiteral("f.jpg"), QStringLiteral("v.jpg")}), 2);
    run(batch_->readAll());
    EXPECT_EQ(controller_.fileCount(), 1);
    EXPECT_EQ(controller_.saveText(), QStringLiteral("Salvar 1 arquivo"));
    EXPECT_TRUE(row(0).inMergedPair);
    EXPECT_FALSE(row(0).backOfMergedPair);
    EXPECT_TRUE(row(1).backOfMergedPair);
    // A complete pair: both sides swap, and deleting one deletes both.
    EXPECT_TRUE(row(0).canSwap);
    EXPECT_TRUE(row(0).deletesPair);
    EXPECT_FALSE(row(0).showNumero);
    EXPECT_FALSE(row(0).showTypeSelector);
}

// With the filter on, the visible list keeps the items it has shown and takes in new ones that get
// an issue. It is worked out afresh when the switch is turned. So the fixed item stays until off
// and on again, after which nothing is left to show. Without this a card would vanish while the
// user is still typing in it.
TEST_F(PiedadeReview, AFixedItemStaysInTheFilterUntilTheSwitchIsTurnedAgain)
{
    threeTransits();
    controller_.model()->setOnlyToReview(true);
    EXPECT_EQ(controller_.model()->visibleIds(), QStringList{idAt(2)});

    controller_.model()->setNumero(idAt(2), QStringLiteral("345678"));
    EXPECT_EQ(controller_.model()->visibleIds(), QStringList{idAt(2)});
    EXPECT_EQ(row(0).issue, std::nullopt);
    // The fixed item is still listed, so there is no empty text although no issue is left.
    EXPECT_EQ(controller_.emptyText(), QString());

    controller_.model()->setOnlyToReview(false);
    EXPECT_EQ(controller_.model()->visibleIds().size(), 3);
    controller_.model()->setOnlyToReview(true);
    EXPECT_TRUE(controller_.model()->visibleIds().isEmpty());
    EXPECT_EQ(controller_.emptyText(), QStringLiteral("Nenhum documento para revisar."));

    // An item that gets an issue while the filter is on appears, and stays once fixed.
    controller_.model()->setNumero(idAt(0), QString());
    EXPECT_EQ(controller_.model()->visibleIds(), QStringList{idAt(0)});
    controller_.model()->setNumero(idAt(0), QStringLiteral("123456"));
    EXPECT_EQ(controller_.model()->visibleIds(), QStringList{idAt(0)});
}

// Having no items at all comes before the filter: with the switch on, the text still says that
// there are no documents, not that none need a review.
TEST_F(PiedadeReview, ABatchWithoutItemsSaysSo)
{
    start(Type::declaracaoTransito);
    EXPECT_EQ(controller_.emptyText(), QStringLiteral("Nenhum documento."));
    controller_.model()->setOnlyToReview(true);
    EXPECT_EQ(controller_.emptyText(), QStringLiteral("Nenhum documento."));
    EXPECT_EQ(controller_.saveText(), QStringLiteral("Salvar 0 arquivos"));
}

TEST_F(PiedadeReview, TheCardsFollowEditsInsertsDeletesAndSwapsRowByRow)
{
    start(Type::fichaC1);
    scripted_.texts.insert(QStringLiteral("f.jpg"), c1Front(QStringLiteral("123456")));
    scripted_.texts.insert(QStringLiteral("v.jpg"), c1Back(QStringLiteral("123456")));
    // Attached before the first import so that it watches the model from its empty state on.
    ModelChecker checker(controller_.model());
    QSignalSpy resets(controller_.model(), &QAbstractItemModel::modelReset);
    QSignalSpy layouts(controller_.model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy inserts(controller_.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(controller_.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(controller_.model(), &QAbstractItemModel::dataChanged);

    // No text is scripted for g.jpg; it adds a third row that stands outside the pair of f.jpg and
    // v.jpg.
    ASSERT_EQ(capture({QStringLiteral("f.jpg"), QStringLiteral("v.jpg"), QStringLiteral("g.jpg")}), 3);
    run(batch_->readAll());
    EXPECT_GE(inserts.count(), 1);
    ASSERT_EQ(controller_.model()->rowCount(), 3);

    // Drops the signals from import and reading, so the counts that follow belong to this one
    // edit.
    changes.clear();
    controller_.model()->setProntuario(idAt(2), QStringLiteral("654321"));
    ASSERT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(row(2).prontuario, QStringLiteral("654321"));

    changes.clear();
    // Taken before the swap, so the side is checked on the same item wherever it stands
    // afterwards.
    const QString front = idAt(0);
    controller_.model()->swap(front);
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(batch_->itemById(front)->side(), C1Side::back);

    // Turned on and off so that the zero counts of resets and layout changes at the end cover the
    // filter too.
    controller_.model()->setOnlyToReview(true);
    controller_.model()->setOnlyToReview(false);
    // The first row belongs to the pair, so removing it takes its other side along: three rows
    // become one.
    ASSERT_TRUE(batch_->removeItem(idAt(0)));
    EXPECT_GE(removes.count(), 1);
    EXPECT_EQ(controller_.model()->rowCount(), 1);

    // A reset or layout change would tell a view to rework the whole list instead of the rows that
    // changed.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
}

// Goes through three rounds on the same item: refused, accepted after the screen has gone, and
// accepted with the screen in place. Just the last one deletes, taking the batch from 3 items to
// 2.
TEST_F(PiedadeReview, DeletingAsksFirstAndStopsWhenTheScreenWent)
{
    threeTransits();
    const QString id = idAt(1);
    dialogs_.answers = {false};
    run(controller_.deleteTask(id));
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(dialogs_.asked[0].title, QStringLiteral("Excluir este documento?"));
    EXPECT_EQ(dialogs_.asked[0].message, QStringLiteral("A imagem e os dados digitados serão apagados."));
    EXPECT_EQ(dialogs_.lastFooter(), (QStringList{"Cancelar", "Excluir"}));
    EXPECT_TRUE(dialogs_.asked[0].buttons[1].destructive);
    EXPECT_FALSE(dialogs_.asked[0].buttons[0].destructive);
    // Closing the dialog without choosing a button counts as Cancelar.
    EXPECT_EQ(dialogs_.asked[0].dismissAnswer, QVariant(false));
    EXPECT_EQ(batch_->itemCount(), 3);

    // Holds the dialog open, so that the screen can go away between the question and its answer.
    // The answer is yes, but the task has to look again whether its screen is still shown before
    // it deletes.
    dialogs_.holding = true;
    auto gone = controller_.deleteTask(id);
    navigator_.shown = false;
    dialogs_.answerNext(true);
    run(std::move(gone));
    EXPECT_EQ(batch_->itemCount(), 3);

    navigator_.shown = true;
    dialogs_.holding = false;
    dialogs_.answers = {true};
    run(controller_.deleteTask(id));
    EXPECT_EQ(batch_->itemCount(), 2);
    EXPECT_FALSE(batch_->itemById(id));
}

// This test runs no reading, so the two captured images count as front and back from the import
// on. The question names the whole ficha, and one yes removes both items.
TEST_F(PiedadeReview, APairOfAFichaC1SessionIsDeletedAsAPair)
{
    start(Type::fichaC1);
    ASSERT_EQ(capture({QStringLiteral("f.jpg"), QStringLiteral("v.jpg")}), 2);
    dialogs_.answers = {true};
    run(controller_.deleteTask(idAt(0)));
    EXPECT_EQ(dialogs_.asked[0].title, QStringLiteral("Excluir a ficha (frente e verso)?"));
    EXPECT_EQ(batch_->itemCount(), 0);
}

TEST_F(PiedadeReview, PairingWithAnItemThatIsNoOtherSideIsRefusedWithAMessage)
{
    threeTransits();
    // The row already says that pairing is not possible, yet the model checks again when called
    // and answers with a message instead of doing nothing.
    EXPECT_FALSE(row(0).canPairWithNext);
    controller_.model()->pairWithNext(idAt(0));
    EXPECT_EQ(messages_.currentText(), QStringLiteral("O item seguinte não é uma Ficha C1 do outro lado."));
    EXPECT_EQ(messages_.currentDuration(), 4000);
}

TEST_F(PiedadeReview, EditingAnImageOpensTheEditorOnThatPageThenReadsWhatChanged)
{
    threeTransits();
    // Recogniser calls made so far, to compare with the count after an edit that changes nothing.
    const int before = scripted_.calls;
    // Runs up to the opened editor and waits there until popWith closes it, so the opened screen
    // can be examined in between.
    auto editing = controller_.editImageTask(idAt(1));
    ASSERT_EQ(navigator_.opened.size(), 1);
    const Screen &editor = navigator_.opened[0].screen;
    EXPECT_EQ(editor.route, Route::pageEdit);
    // These items have one page each, so the item at place 1 is page 1. The editor is limited to
    // that page by the list of indices.
    EXPECT_EQ(editor.properties.value("initialIndex").toInt(), 1);
    EXPECT_EQ(editor.properties.value("mode").value<CropEditMode>(), CropEditMode::Editing);
    EXPECT_EQ(editor.properties.value("pageIndices").value<QList<int>>(), QList<int>{1});
    navigator_.popWith();
    run(std::move(editing));
    // Nothing changed on the pages: nothing is recognised again.
    EXPECT_EQ(scripted_.calls, before);

    // An unknown id opens no screen; the 1 below is still the editor from before.
    run(controller_.editImageTask(QStringLiteral("no-such-item")));
    EXPECT_EQ(navigator_.opened.size(), 1);
}

TEST_F(PiedadeReview, AddingToATypedBatchOpensTheCaptureScreenThenReads)
{
    struct Case
    {
        Type type;
        Route screen;
        const char *flag;
    };
    // The two screens are told by different property names that they were opened to add to an
    // existing batch.
    for (const Case &c : {Case{Type::declaracaoTransito, Route::scanner, "fromPiedadeReview"},
                          Case{Type::fichaC1, Route::c1Capture, "addingMore"}}) {
        navigator_.opened.clear();
        start(c.type);
        ASSERT_TRUE(controller_.canAdd());
        auto adding = controller_.addDocumentsTask();
        ASSERT_EQ(navigator_.opened.size(), 1);
        EXPECT_EQ(navigator_.opened[0].screen.route, c.screen);
        EXPECT_TRUE(navigator_.opened[0].screen.properties.value(c.flag).toBool());
        // Adds an item while the capture screen counts as open, as a user would. After the pop,
        // the waiting task reads the new image without a call to readAll from the test.
        ASSERT_EQ(capture({QStringLiteral("n.jpg")}), 1);
        navigator_.popWith();
        run(std::move(adding));
        EXPECT_GE(scripted_.recognised.count(QStringLiteral("n.jpg")), 1);
    }
}

TEST_F(PiedadeReview, AddingToAMixedBatchAsksForAFolderAndACancelChangesNothing)
{
    // A batch started without a type is a mixed one, which takes its documents from a folder
    // instead of a capture screen.
    start();
    EXPECT_TRUE(controller_.mixed());
    int asked = 0;
    // Empty stands for a cancelled folder choice. The picker captures it by reference, so filling
    // it later changes what the next call returns.
    std::optional<FolderScan> answer;
    controller_.setFolderPicker([&]() -> QCoro::Task<std::optional<FolderScan>> {
        ++asked;
        co_return answer;
    });
    run(controller_.addDocumentsTask());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(batch_->itemCount(), 0);
    EXPECT_TRUE(navigator_.opened.isEmpty());

    const QString path = root_.path() + QStringLiteral("/x.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeJpeg(40, 60));
    file.close();
    answer = FolderScan{{path}};
    run(controller_.addDocumentsTask());
    EXPECT_EQ(batch_->itemCount(), 1);
    // No text is scripted for this image, so its type stays unknown and the card offers the
    // selector.
    EXPECT_TRUE(row(0).showTypeSelector);
    EXPECT_EQ(row(0).label, QStringLiteral("Tipo não identificado"));
}

// The card's type selector passes PiedadeDocumentTypes numbers; the rows hand them back the
// same way. A number that is no type changes nothing; one that is no side gives none.
TEST_F(PiedadeReview, ACardsTypeAndSideGoAndComeAsPiedadeDocumentTypesValues)
{
    start();
    ASSERT_EQ(capture({QStringLiteral("a.jpg")}), 1);
    run(batch_->readAll());
    PiedadeItemListModel &model = *controller_.model();
    // Reads through the roles, the way a view does, and not through the row structs.
    const auto typeAndSide = [&] {
        const QModelIndex index = model.index(0);
        return std::pair(model.data(index, PiedadeItemListModel::TypeRole).toInt(),
                         model.data(index, PiedadeItemListModel::SideRole).toInt());
    };
    using T = PiedadeDocumentTypes;
    EXPECT_EQ(typeAndSide(), std::pair(int(T::NoType), int(T::NoSide)));

    struct Case
    {
        int type;
        int side;
        std::pair<int, int> shown;
    };
    // The cases run in order on one item. The first makes it the back of a Ficha C1; the next two
    // pass no valid type, so both still expect that state, even with a Front beside it. Outros
    // with a side number past Back is accepted as a type and shows no side.
    for (const Case &c :
         {Case{T::FichaC1, T::Back, {T::FichaC1, T::Back}}, Case{T::NoType, T::Front, {T::FichaC1, T::Back}},
          Case{T::Outros + 1, T::Front, {T::FichaC1, T::Back}}, Case{T::Outros, T::Back + 1, {T::Outros, T::NoSide}},
          Case{T::Envelope, T::NoSide, {T::Envelope, T::NoSide}}}) {
        model.setType(idAt(0), c.type, c.side);
        EXPECT_EQ(typeAndSide(), c.shown) << c.type << "/" << c.side;
    }
    EXPECT_EQ(batch_->items().at(0).type(), PiedadeDocumentType::envelope);
}

// An active batch goes through the leave routine and pops nothing itself. Once the session is
// discarded there is nothing to ask about, so the second goBack pops directly and the count of
// leaves stays at 1.
TEST_F(PiedadeReview, BackAsksToLeaveAnActiveBatchAndPopsOtherwise)
{
    start(Type::declaracaoTransito);
    controller_.goBack();
    EXPECT_EQ(leaves_, 1);
    EXPECT_TRUE(navigator_.popped.isEmpty());
    run(batch_->discardSession());
    controller_.goBack();
    EXPECT_EQ(leaves_, 1);
    EXPECT_EQ(navigator_.popped.size(), 1);
}

TEST_F(PiedadeReview, TheDocumentsErrorsWaitWhileAnImportRunsAndOnlyTheBatchsRetry)
{
    start(Type::declaracaoTransito);
    // The error is set straight on the session with true as its flag, yet the controller hands it
    // over as not retryable. It also stays out of the batch's own error, which remains an invalid
    // QVariant.
    DocumentProviderTestAccess::setUiError(*session_, UiError{QStringLiteral("Falhou."), true});
    const QVariantMap error = controller_.readDocumentError().toMap();
    EXPECT_EQ(error.value("message").toString(), QStringLiteral("Falhou."));
    EXPECT_FALSE(error.value("retryable").toBool());
    EXPECT_FALSE(controller_.readBatchError().isValid());
}

// Saving writes real files: the session runs on the real image pipeline here.
class PiedadeReviewSave : public PiedadeReview
{
protected:
    PiedadeReviewSave()
        : realPipeline_(ImagePipelineService::sharedFullSizeQueue())
        , failingPdf_(pdf_)
    {
        // The batch works on the session, so it is disposed first and rebuilt last. Both are
        // disposed before the assignment to session_ destroys the old session, while the old batch
        // still exists.
        batch_->dispose();
        session_->dispose();
        session_ = std::make_unique<DocumentProvider>(realPipeline_, *generator_, filed(), compression_, *drafts_,
                                                      *preferences_, CaptureSourceCleaner::none());
        batch_ = std::make_unique<PiedadeProvider>(*session_, scripted_, *storage_, failingPdf_, realPipeline_);
        // The controller still holds the pointers to the replaced objects from the base
        // constructor.
        controller_.setServices(services());
    }

    void oneFicha(const QString &prontuario = QStringLiteral("100"))
    {
        start(Type::fichaC1, true);
        QStringList paths;
        for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue)}) {
            // The colour gives the file its name: red is "#ff0000", so its file is ff0000.jpg, and
            // blue becomes 0000ff.jpg. Two different names keep the second image from overwriting
            // the first.
            const QString path = root_.path() + QStringLiteral("/%1.jpg").arg(colour.name().mid(1));
            // Lives for one pass of the loop; its destructor closes the file, so both are complete
            // on disk before the import.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(makeJpeg(120, 80, colour, 90));
            paths.append(path);
        }
        ASSERT_EQ(run(batch_->importCaptured(paths, PageSource::nativeScanner)), 2);
        // Nothing is read here, so the prontuário is typed by hand. Setting it on the first side
        // is enough to make the pair ready to save.
        batch_->setProntuario(idAt(0), prontuario);
        ASSERT_TRUE(batch_->canSave());
    }

    ImagePipelineService realPipeline_;
    FailingPdf failingPdf_;
};

TEST_F(PiedadeReviewSave, ConfirmingSavesShowsTheResultAndLeavesOnlyTheHomeScreen)
{
    for (const bool viewFiles : {true, false}) {
        // Each round is a new screen over a new batch.
        PiedadeReviewController screen;
        screen.setServices(services());
        navigator_.opened.clear();
        dialogs_.asked.clear();
        oneFicha(viewFiles ? QStringLiteral("100") : QStringLiteral("200"));
        // Answered in the order asked: true confirms the save, then viewFiles answers the result
        // sheet.
        dialogs_.answers = {true, viewFiles};
        run(screen.confirmAndSaveTask());
        ASSERT_EQ(dialogs_.asked.size(), 2);
        const DialogRequest &confirm = dialogs_.asked[0];
        EXPECT_EQ(confirm.title, QStringLiteral("Salvar 1 arquivo em PIEDADE/2024/MARCO?"));
        EXPECT_EQ(confirm.message,
                  QStringLiteral("Confira os nomes antes: depois de salvos, os dados digitados saem da memória."));
        ASSERT_EQ(confirm.buttons.size(), 2);
        EXPECT_EQ(confirm.buttons[0].label, QStringLiteral("Cancelar"));
        EXPECT_EQ(confirm.buttons[1].label, QStringLiteral("Salvar"));
        EXPECT_EQ(confirm.buttons[1].emphasis, ButtonEmphasis::Filled);

        const DialogRequest &sheet = dialogs_.asked[1];
        EXPECT_EQ(sheet.kind, DialogRequest::Kind::sheet);
        EXPECT_FALSE(sheet.dismissable);
        EXPECT_EQ(sheet.contentProperties.value("message").toString(),
                  QStringLiteral("1 arquivo salvo em PIEDADE/2024/MARCO"));
        EXPECT_EQ(announcer_.text(), QStringLiteral("1 arquivo salvo em PIEDADE/2024/MARCO"));

        ASSERT_EQ(navigator_.opened.size(), 1);
        EXPECT_EQ(navigator_.opened[0].kind, FakeNavigator::Kind::replaceAll);
        EXPECT_EQ(navigator_.opened[0].screen.route, Route::home);
        // The home screen is given the folder just when the user chose to see the files; otherwise
        // the property is empty.
        EXPECT_EQ(navigator_.opened[0].screen.properties.value("initialFolder").toString(),
                  viewFiles ? QStringLiteral("PIEDADE/2024/MARCO") : QString());
        // The screen is about to go: it stays saving.
        EXPECT_TRUE(screen.saving());
        EXPECT_FALSE(batch_->isActive());
    }
}

TEST_F(PiedadeReviewSave, TheBusyOverlayEndsWithTheSaveBeforeTheResultShows)
{
    oneFicha();
    QStringList overlays;
    QObject::connect(&controller_, &PiedadeReviewController::changed, &controller_, [&] {
        if (controller_.overlayShown())
            overlays << controller_.overlayMessage();
    });
    // Keeps the result sheet unanswered, which stops the task between the finished save and the
    // move to the home screen.
    dialogs_.holding = true;
    QCoro::Task<void> save = controller_.saveTask();
    // The files are really written, so the limit is generous; the wait ends as soon as the sheet
    // is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.asked.isEmpty(); }, 30000));
    EXPECT_EQ(dialogs_.asked.last().kind, DialogRequest::Kind::sheet);
    ASSERT_FALSE(overlays.isEmpty());
    EXPECT_EQ(overlays.first(), QStringLiteral("Salvando arquivos..."));
    // Under the result sheet the screen is idle, yet it takes no second save or leave.
    EXPECT_FALSE(controller_.overlayShown());
    EXPECT_TRUE(controller_.saving());
    EXPECT_FALSE(controller_.canSave());
    ASSERT_TRUE(dialogs_.answerNext(false));
    run(std::move(save));
    EXPECT_EQ(navigator_.opened.size(), 1);
}

TEST_F(PiedadeReviewSave, AFailedSaveLeavesTheScreenAsItWasWithARetry)
{
    oneFicha();
    // Makes the next PDF call fail, whatever number of calls came before: after 0 calls it is call
    // 1. Setting failAt to 0 further down lets the calls through again.
    failingPdf_.failAt = failingPdf_.calls + 1;
    run(controller_.saveTask());
    EXPECT_FALSE(controller_.saving());
    EXPECT_TRUE(controller_.canSave());
    EXPECT_TRUE(batch_->isActive());
    EXPECT_TRUE(navigator_.opened.isEmpty());
    const QVariantMap error = controller_.readBatchError().toMap();
    EXPECT_TRUE(error.value("retryable").toBool());
    EXPECT_FALSE(error.value("message").toString().isEmpty());

    // The retry saves.
    failingPdf_.failAt = 0;
    controller_.clearBatchError();
    // One answer is enough, because saveTask starts after the confirmation and asks just the
    // result sheet.
    dialogs_.answers = {false};
    run(controller_.saveTask());
    EXPECT_FALSE(batch_->isActive());
    ASSERT_EQ(navigator_.opened.size(), 1);
    EXPECT_EQ(navigator_.opened[0].screen.properties.value("initialFolder"), QVariant());
}

// The one dialog asked is the confirmation. No result sheet follows, and the batch stays active
// with the screen free for another try.
TEST_F(PiedadeReviewSave, CancellingTheConfirmationSavesNothing)
{
    oneFicha();
    dialogs_.answers = {false};
    run(controller_.confirmAndSaveTask());
    EXPECT_EQ(dialogs_.asked.size(), 1);
    EXPECT_TRUE(batch_->isActive());
    EXPECT_FALSE(controller_.saving());
    EXPECT_TRUE(navigator_.opened.isEmpty());
}

} // namespace
} // namespace paginor::test
