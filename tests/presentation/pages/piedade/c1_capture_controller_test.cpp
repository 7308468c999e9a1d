/*
 * Checks the screen that captures Ficha C1 cards as pairs of front and back. The first tests call
 * pure functions that turn the host, the side and the open pair into wording, dialogs and back
 * decisions. The C1CaptureFlows fixture then drives the controller over a batch: a fake scanner or
 * picker supplies file names, the controller puts them into the batch, and the tests read the
 * batch, the pair list, the dialogs and the navigator. Several flows depend on whether the screen
 * is still shown when a capture or an answer arrives, which the tests control through the fake
 * navigator.
 */
#include "presentation/pages/piedade/c1_capture_controller.h"

#include "domain/entities/platform_capabilities.h"
#include "presentation/providers/piedade_fixture.h"
#include "presentation/widgets/common/capabilities_context.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_image_picker.h"
#include "support/fake_navigator.h"
#include "support/fake_scanner.h"
#include "support/model_checker.h"
#include "support/recording_dialog_presenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// The two hosts differ in all three flags, so a difference between their results does not tell
// which flag caused it.
const C1Capabilities kDesktop{false, false, true};
const C1Capabilities kPhone{true, true, false};

TEST(C1StepCard, WordingAndButtonsFollowTheHostTheSideAndTheOpenPair)
{
    struct Case
    {
        C1Capabilities host;
        int ficha;
        C1Side side;
        bool openPair;
        QString title;
        QString instruction;
        QString mainButton;
        bool gallery;
        bool batchBlock;
        bool scanBatch;
    };
    // The batch block belongs to a front with no open pair, on both hosts. The gallery button
    // follows the phone on either side, while batch scanning needs the phone and the batch block
    // together.
    const Case cases[] = {
        {kDesktop, 1, C1Side::front, false, "Ficha 1 — FRENTE", "Importe a imagem da frente da ficha.",
         "Importar frente", false, true, false},
        {kDesktop, 2, C1Side::back, true, "Ficha 2 — VERSO", "Agora importe a imagem do verso.", "Importar verso",
         false, false, false},
        {kPhone, 1, C1Side::front, false, "Ficha 1 — FRENTE", "Escaneie a frente da ficha.", "Escanear frente", true,
         true, true},
        {kPhone, 3, C1Side::back, true, "Ficha 3 — VERSO", "Agora vire a ficha e escaneie o verso.", "Escanear verso",
         true, false, false},
    };
    for (const Case &c : cases) {
        // The first front has the same title on both hosts, so the host is added to tell the two
        // traces apart.
        SCOPED_TRACE(c.title.toStdString() + (c.host.hasDocumentScanner ? " scanner" : " desktop"));
        const C1StepCard card = C1StepCard::of(c.host, c.ficha, c.side, c.openPair);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.instruction, c.instruction);
        EXPECT_EQ(card.mainButton, c.mainButton);
        EXPECT_EQ(card.showsGallery, c.gallery);
        EXPECT_EQ(card.showsBatchBlock, c.batchBlock);
        EXPECT_EQ(card.showsScanBatch, c.scanBatch);
    }

    const C1StepCard desktop = C1StepCard::of(kDesktop, 1, C1Side::front, false);
    EXPECT_EQ(desktop.importBatchLabel, "Importar várias fichas de arquivos");
    // The notes promise an order that the import must keep:
    // DesktopBatchImportSortsTheChosenFilesByName and PhoneScannerAndGalleryBranches check that it
    // does.
    EXPECT_EQ(desktop.batchNote, "Na ordem: frente, verso, frente, verso… Os arquivos são ordenados pelo nome.");
    const C1StepCard phone = C1StepCard::of(kPhone, 1, C1Side::front, false);
    EXPECT_EQ(phone.importBatchLabel, "Importar várias fichas da galeria");
    EXPECT_EQ(phone.batchNote,
              "Na ordem: frente, verso, frente, verso… No scanner, vale a ordem das páginas; na "
              "galeria, a ordem em que você selecionar.");
}

TEST(C1CaptureTexts, HelpTipsAndDialogsFollowTheHost)
{
    QStringList desktopTitles;
    for (const HelpTip &tip : C1CaptureTexts::helpTips(kDesktop))
        desktopTitles << tip.title;
    EXPECT_EQ(desktopTitles, QStringList({"Ordem", "Importar várias", "Corrigir", "Concluir"}));
    EXPECT_EQ(C1CaptureTexts::helpTips(kDesktop).at(1).text,
              "Escolha os arquivos de uma vez: entram na ordem do nome (frente, verso, frente…)");
    const QList<HelpTip> phoneTips = C1CaptureTexts::helpTips(kPhone);
    // The phone has one tip more, about scanning several, at index 1. This moves the import tip
    // from index 1 on the desktop to index 2 here. The assertion guards the at() calls, which need
    // a valid index.
    ASSERT_EQ(phoneTips.size(), 5);
    EXPECT_EQ(phoneTips.at(1).title, "Escanear várias");
    EXPECT_EQ(phoneTips.at(2).text, "Escolha as imagens da galeria na ordem frente, verso, frente…");

    const DialogRequest desktopMissing = C1CaptureTexts::missingBackDialog(kDesktop, 2);
    EXPECT_EQ(desktopMissing.title, "Falta o verso da ficha 2");
    EXPECT_EQ(desktopMissing.message, "A frente e o verso ficam sempre juntos. Importe o verso para concluir.");
    ASSERT_EQ(desktopMissing.buttons.size(), 2);
    EXPECT_EQ(desktopMissing.buttons.at(0).label, "Cancelar");
    EXPECT_EQ(desktopMissing.buttons.at(1).label, "Importar verso");
    EXPECT_EQ(desktopMissing.buttons.at(1).emphasis, ButtonEmphasis::Filled);
    const DialogRequest phoneMissing = C1CaptureTexts::missingBackDialog(kPhone, 1);
    EXPECT_EQ(phoneMissing.message, "A frente e o verso ficam sempre juntos. Escaneie o verso para concluir.");
    EXPECT_EQ(phoneMissing.buttons.at(1).label, "Escanear verso");

    // Takes the number alone: unlike the missing back dialog, its wording is the same on every
    // host.
    const DialogRequest remove = C1CaptureTexts::deletePairDialog(3);
    EXPECT_EQ(remove.title, "Excluir a ficha 3?");
    EXPECT_EQ(remove.message, "A frente e o verso serão excluídos.");
    ASSERT_EQ(remove.buttons.size(), 2);
    EXPECT_EQ(remove.buttons.at(0).label, "Cancelar");
    EXPECT_EQ(remove.buttons.at(1).label, "Excluir");
    EXPECT_TRUE(remove.buttons.at(1).destructive);
}

TEST(C1CaptureController, BackAttemptByWhereItOpenedTheBatchTheBusyStateAndTheOpenPair)
{
    using Back = C1CaptureController::BackDecision;
    struct Case
    {
        bool addingMore;
        bool active;
        bool busy;
        bool openPair;
        Back expected;
    };
    // Read as rules in order: an inactive batch closes, even with an open pair; a screen opened
    // first leaves to home, even while busy; one adding more ignores the attempt while busy,
    // finishes when a pair is open and closes otherwise.
    const Case cases[] = {
        {true, true, false, false, Back::close},      {true, true, false, true, Back::finish},
        {true, true, true, false, Back::ignore},      {true, true, true, true, Back::ignore},
        {true, false, false, true, Back::close},      {false, true, false, false, Back::leaveToHome},
        {false, true, true, true, Back::leaveToHome}, {false, false, false, false, Back::close},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(C1CaptureController::decideBack(c.addingMore, c.active, c.busy, c.openPair), c.expected)
            << "adding " << c.addingMore << " active " << c.active << " busy " << c.busy << " open " << c.openPair;
    }
}

// The screen's flows over a real Ficha C1 batch; captures come from a fake scanner and picker.
class C1CaptureFlows : public test::PiedadeTest
{
protected:
    C1CaptureFlows()
    {
        start(PiedadeDocumentType::fichaC1);
        // Tests begin on the desktop. One that needs the phone calls useHost again, which replaces
        // the services and the capabilities.
        useHost(kDesktop);
    }
    // The capabilities are offered through static calls and not held by the fixture, so they are
    // withdrawn here to keep this host from reaching the next test.
    ~C1CaptureFlows() override { CapabilitiesContext::withdraw(); }

    // The capture routines read the host's record too.
    void useHost(const C1Capabilities &host)
    {
        // The host is described twice, by this record and by the controller's own capabilities
        // below. Both come from the same argument, so they cannot disagree.
        PlatformCapabilities record =
            host.isDesktop ? PlatformCapabilities::forLinux() : PlatformCapabilities::forIos();
        CapabilitiesContext::offer(CapabilitiesContext::recordOf(record));
        CaptureContext capture;
        capture.screen = &controller;
        capture.navigator = &navigator;
        capture.messages = &messages;
        capture.scanner = &scanner;
        // Without a picker the desktop takes its files through the scanner fake, which is why the
        // desktop tests set scanner.answers even for an import.
        capture.imagePicker = host.isDesktop ? nullptr : &picker;
        controller.setServices({
            .batch = batch_.get(),
            .document = session_.get(),
            .navigator = &navigator,
            .dialogs = &dialogs,
            .capture = capture,
            .leaveToHome = [this]() -> QCoro::Task<void> {
                // Counts the call and leaves the batch as it was, so a test can go on with the
                // same active batch afterwards.
                ++leaves;
                co_return;
            },
        });
        controller.setCapabilities(host);
    }

    QStringList fichaSources() const
    {
        QStringList sources;
        // Reads the batch and not the list model, so it shows what was stored. A missing side is
        // written as "-": an open second pair reads "2:f2.jpg/-".
        for (const PiedadeProvider::C1Pair &pair : batch_->c1Pairs()) {
            sources << QString::number(pair.ficha) + ":" + (pair.front ? sourceName(*pair.front) : "-") + "/"
                    + (pair.back ? sourceName(*pair.back) : "-");
        }
        return sources;
    }

    C1CaptureController controller;
    test::FakeNavigator navigator;
    test::RecordingDialogPresenter dialogs;
    TransientMessageQueue messages;
    test::FakeScanner scanner;
    test::FakeImagePicker picker;
    int leaves = 0;
};

TEST_F(C1CaptureFlows, SingleCapturesFillFrontThenBackAndTheStepFollows)
{
    EXPECT_EQ(controller.stepTitle(), "Ficha 1 — FRENTE");
    EXPECT_TRUE(controller.showsBatchBlock());
    EXPECT_FALSE(controller.canFinish());
    EXPECT_FALSE(controller.hasPairs());

    // The outer list holds one entry for each scan, the inner one the files that scan returns.
    scanner.answers = {{"front1.jpg"}};
    run(controller.scanTask());
    EXPECT_EQ(scanner.limits, QList<std::optional<int>>{1}) << "one side at a time";
    EXPECT_EQ(controller.stepTitle(), "Ficha 1 — VERSO");
    EXPECT_EQ(controller.mainButtonText(), "Importar verso");
    EXPECT_FALSE(controller.showsBatchBlock());
    EXPECT_FALSE(controller.canFinish()) << "no complete pair yet";
    // The pair has its row as soon as the front is there, and the empty item id marks the side
    // still to come.
    ASSERT_EQ(controller.pairs()->rows().size(), 1);
    EXPECT_FALSE(controller.pairs()->rows().at(0).front.itemId.isEmpty());
    EXPECT_TRUE(controller.pairs()->rows().at(0).back.itemId.isEmpty());

    scanner.answers = {{"back1.jpg"}};
    run(controller.scanTask());
    EXPECT_EQ(fichaSources(), QStringList({"1:front1.jpg/back1.jpg"}));
    EXPECT_EQ(controller.stepTitle(), "Ficha 2 — FRENTE");
    EXPECT_TRUE(controller.canFinish());

    // A cancelled chooser adds nothing.
    run(controller.scanTask());
    EXPECT_EQ(batch_->itemCount(), 2);
}

TEST_F(C1CaptureFlows, ACaptureThatEndsAfterTheScreenLeftIsDropped)
{
    scanner.answers = {{"front1.jpg"}};
    // Runs during the scan, so the screen goes after the capture was asked for and before its file
    // comes back. The controller must therefore check again once the scan returns.
    scanner.during = [this] { navigator.shown = false; };
    run(controller.scanTask());
    EXPECT_EQ(batch_->itemCount(), 0);
}

TEST_F(C1CaptureFlows, FinishWithAnOpenPairAsksForTheBackAndCapturesIt)
{
    // Three files make one complete pair and one open pair. A single complete pair is enough for
    // canFinish, so finishing is allowed and the missing back is asked for at that point.
    capture({"f1.jpg", "b1.jpg", "f2.jpg"});
    ASSERT_TRUE(controller.canFinish());

    // False is the cancelling answer and true the one that goes on to capture the back.
    dialogs.answers = {false};
    run(controller.finishTask());
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.at(0).title, "Falta o verso da ficha 2");
    EXPECT_TRUE(scanner.limits.isEmpty()) << "\"Cancelar\" leaves everything as it was";
    EXPECT_TRUE(navigator.opened.isEmpty());

    dialogs.answers = {true};
    scanner.answers = {{"b2.jpg"}};
    run(controller.finishTask());
    EXPECT_EQ(scanner.limits, QList<std::optional<int>>{1});
    EXPECT_EQ(fichaSources(), QStringList({"1:f1.jpg/b1.jpg", "2:f2.jpg/b2.jpg"}));
    EXPECT_TRUE(navigator.opened.isEmpty()) << "the user presses \"Concluir\" again";

    // With no pair open any more, finishing asks nothing and replaces this screen with the review.
    run(controller.finishTask());
    ASSERT_EQ(navigator.opened.size(), 1);
    EXPECT_EQ(navigator.opened.at(0).kind, test::FakeNavigator::Kind::replace);
    EXPECT_EQ(navigator.opened.at(0).screen.route, Route::piedadeReview);
}

TEST_F(C1CaptureFlows, FinishFromTheReviewScreenClosesThisOne)
{
    // The review screen already lies beneath this one, so finishing pops back to it instead of
    // opening another.
    controller.setAddingMore(true);
    capture({"f1.jpg", "b1.jpg"});
    run(controller.finishTask());
    EXPECT_EQ(navigator.popped.size(), 1);
    EXPECT_TRUE(navigator.opened.isEmpty());
}

TEST_F(C1CaptureFlows, DeletingFichaTwoOfThreeRemovesBothSidesAndRenumbersWithRowSignals)
{
    capture({"f1.jpg", "b1.jpg", "f2.jpg", "b2.jpg", "f3.jpg", "b3.jpg"});
    C1PairListModel &pairs = *controller.pairs();
    ASSERT_EQ(pairs.rowCount(), 3);
    // Ids are read before the deletion, because rows and numbers shift afterwards while a pair
    // keeps its id.
    const QString second = pairs.rows().at(1).pairId;
    const QString third = pairs.rows().at(2).pairId;

    // The checker and the spies are attached after the six captures, so the row signals of the
    // captures are not counted.
    test::ModelChecker checker(&pairs);
    QSignalSpy resets(&pairs, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&pairs, &QAbstractItemModel::rowsRemoved);

    dialogs.answers = {false};
    run(controller.deletePairTask(second));
    EXPECT_EQ(batch_->itemCount(), 6) << "\"Cancelar\" deletes nothing";

    dialogs.answers = {true};
    run(controller.deletePairTask(second));
    EXPECT_EQ(dialogs.asked.last().title, "Excluir a ficha 2?");
    EXPECT_EQ(fichaSources(), QStringList({"1:f1.jpg/b1.jpg", "2:f3.jpg/b3.jpg"}));
    EXPECT_EQ(session_->pageCount(), 4) << "both pages are gone";
    ASSERT_EQ(pairs.rowCount(), 2);
    // The third pair is now in row 1 and numbered 2, yet it has the same id: it was moved up and
    // not built again.
    EXPECT_EQ(pairs.rows().at(1).pairId, third);
    EXPECT_EQ(pairs.data(pairs.index(1), C1PairListModel::FichaRole).toInt(), 2);
    // A reset would also end with the right rows, but views would lose their state such as scroll
    // position. One removal signal shows that just the deleted row went.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(C1CaptureFlows, ADeletionConfirmedAfterTheScreenLeftDoesNothing)
{
    capture({"f1.jpg", "b1.jpg"});
    // The dialog is held open so that the screen can go between the question and the confirmation.
    // The controller must check the screen after the answer, not just before asking.
    dialogs.holding = true;
    auto deletion = controller.deletePairTask(controller.pairs()->rows().at(0).pairId);
    navigator.shown = false;
    dialogs.answerNext(true);
    run(std::move(deletion));
    EXPECT_EQ(batch_->itemCount(), 2);
}

TEST_F(C1CaptureFlows, DesktopBatchImportSortsTheChosenFilesByName)
{
    // Plain text order would be 1, 10, 11, 2 and pair ficha_1 with ficha_10. Comparing the numbers
    // by value gives 1, 2, 10, 11, and so the pairs 1/2 and 10/11.
    scanner.answers = {{"/x/ficha_10.jpg", "/x/ficha_2.jpg", "/x/ficha_1.jpg", "/x/ficha_11.jpg"}};
    run(controller.importBatchTask());
    EXPECT_EQ(scanner.limits, QList<std::optional<int>>{std::nullopt}) << "a chooser of several files";
    EXPECT_EQ(fichaSources(), QStringList({"1:ficha_1.jpg/ficha_2.jpg", "2:ficha_10.jpg/ficha_11.jpg"}));
}

TEST_F(C1CaptureFlows, PhoneScannerAndGalleryBranches)
{
    useHost(kPhone);
    EXPECT_EQ(controller.mainButtonText(), "Escanear frente");
    EXPECT_TRUE(controller.showsGallery());
    EXPECT_TRUE(controller.showsScanBatch());

    // A batch from the scanner keeps the pages' order.
    scanner.answers = {{"b.jpg", "a.jpg"}};
    run(controller.scanBatchTask());
    EXPECT_EQ(scanner.limits, QList<std::optional<int>>{std::nullopt});
    EXPECT_EQ(fichaSources(), QStringList({"1:b.jpg/a.jpg"}));

    // A batch from the gallery keeps the order of selection.
    picker.picks = {{"d.jpg", "c.jpg"}};
    run(controller.importBatchTask());
    ASSERT_EQ(picker.requests.size(), 1);
    EXPECT_TRUE(picker.requests.at(0).several);
    // The first batch ended on a complete pair, so the second begins with the front of ficha 2.
    EXPECT_EQ(fichaSources(), QStringList({"1:b.jpg/a.jpg", "2:d.jpg/c.jpg"}));

    // One image from the gallery.
    picker.picks = {{"e.jpg"}};
    run(controller.pickFromGalleryTask());
    // The batch import above left its own request in the list, so the last one is read here.
    EXPECT_FALSE(picker.requests.last().several);
    EXPECT_EQ(controller.stepTitle(), "Ficha 3 — VERSO");
}

TEST_F(C1CaptureFlows, BackAttempts)
{
    // Opened from the form: leaving asks through the leave routine while the batch is active.
    controller.goBack();
    // Not adding more, with an active and idle batch, is the leaveToHome case of decideBack. The
    // leave routine is called and the controller pops nothing itself.
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(navigator.popped.isEmpty());

    // Opened from the review screen.
    controller.setAddingMore(true);
    // A lone front leaves a pair open, so going back counts as finishing and asks for the back.
    // The false answer keeps the screen where it is.
    capture({"f1.jpg"});
    dialogs.answers = {false};
    controller.goBack();
    ASSERT_EQ(dialogs.asked.size(), 1) << "an open pair asks for its back";
    EXPECT_EQ(dialogs.asked.at(0).title, "Falta o verso da ficha 1");
    EXPECT_TRUE(navigator.popped.isEmpty());

    // The back completes the pair, so the next attempt closes the screen without a question. The
    // leave count stays at 1 from the first attempt.
    capture({"b1.jpg"});
    controller.goBack();
    EXPECT_EQ(navigator.popped.size(), 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(C1CaptureFlows, DocumentErrorsReachTheOuterListenerAndTheOverlayHasItsFallback)
{
    EXPECT_FALSE(controller.documentError().isValid());
    DocumentProviderTestAccess::setUiError(*session_, UiError{QStringLiteral("Falhou."), false});
    // The error is handed out as a map, and as an invalid value when there is none, so a listener
    // tests isValid before reading the message.
    EXPECT_EQ(controller.documentError().toMap().value("message"), "Falhou.");
    controller.clearDocumentError();
    // Clearing through the controller empties the session's own error, so the same error is not
    // reported again.
    EXPECT_FALSE(session_->uiError().has_value());
    // Nothing is being processed at this point, so the fixed text is what the overlay falls back
    // to.
    EXPECT_EQ(controller.overlayMessage(), "Processando imagem...");
}

} // namespace
} // namespace paginor
