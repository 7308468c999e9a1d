/*
 * Turns the host's three flags, the ficha number and the side due next into the Portuguese wording
 * and button visibility of the capture screen, and builds the two yes/no dialogs it asks. Nothing
 * here keeps state, so a card can be rebuilt at each read, as the capture controller's text
 * properties do. The scanner flag chooses between scanning and importing words, and the desktop
 * flag between files and gallery. Both dialogs answer true to go ahead and false to stay.
 */
#include "presentation/pages/piedade/c1_capture_texts.h"

#include "presentation/widgets/common/capabilities_context.h"

namespace paginor {

C1Capabilities C1Capabilities::from(const QVariantMap &record)
{
    // A key missing from the record yields an invalid QVariant, which reads as false, so an
    // incomplete record hides a feature instead of offering it. The values are positional bools:
    // their order must follow the members of C1Capabilities, as the compiler would accept a swap.
    return {record.value(QStringLiteral("hasDocumentScanner")).toBool(),
            record.value(QStringLiteral("hasGallery")).toBool(), record.value(QStringLiteral("isDesktop")).toBool()};
}

C1Capabilities C1Capabilities::current()
{
    return from(CapabilitiesContext::capabilities());
}

// Any side but front is worded as the back. With a scanner, ficha 2, the back due and an open
// pair, the title is "Ficha 2 — VERSO", the button "Escanear verso", and both batch flags are
// false.
C1StepCard C1StepCard::of(const C1Capabilities &host, int ficha, C1Side side, bool openPair)
{
    const bool front = side == C1Side::front;
    const bool scanner = host.hasDocumentScanner;
    C1StepCard card;
    card.title = QStringLiteral("Ficha ") + QString::number(ficha) + QStringLiteral(" — ")
        + (front ? QStringLiteral("FRENTE") : QStringLiteral("VERSO"));
    if (scanner) {
        card.instruction = front ? QStringLiteral("Escaneie a frente da ficha.")
                                 : QStringLiteral("Agora vire a ficha e escaneie o verso.");
        card.mainButton = front ? QStringLiteral("Escanear frente") : QStringLiteral("Escanear verso");
        card.mainIcon = QStringLiteral("document_scanner");
    } else {
        card.instruction = front ? QStringLiteral("Importe a imagem da frente da ficha.")
                                 : QStringLiteral("Agora importe a imagem do verso.");
        card.mainButton = front ? QStringLiteral("Importar frente") : QStringLiteral("Importar verso");
        card.mainIcon = QStringLiteral("add_photo_alternate");
    }
    card.showsGallery = host.hasGallery;
    // A batch is counted from a front, as batchNote tells the user, so it is offered only while no
    // front waits for its back.
    card.showsBatchBlock = !openPair;
    card.showsScanBatch = !openPair && scanner;
    card.importBatchLabel = host.isDesktop ? QStringLiteral("Importar várias fichas de arquivos")
                                           : QStringLiteral("Importar várias fichas da galeria");
    card.batchNote = host.isDesktop
        ? QStringLiteral("Na ordem: frente, verso, frente, verso… Os arquivos são ordenados pelo nome.")
        : QStringLiteral("Na ordem: frente, verso, frente, verso… No scanner, vale a ordem das páginas; na "
                         "galeria, a ordem em que você selecionar.");
    return card;
}

QList<HelpTip> C1CaptureTexts::helpTips(const C1Capabilities &host)
{
    QList<HelpTip> tips;
    // The tips keep the order in which they are appended: five with a scanner, four without.
    tips << HelpTip{QStringLiteral("swap_horiz"), QStringLiteral("Ordem"),
                    QStringLiteral("Escaneie a frente da ficha e, em seguida, o verso")};
    if (host.hasDocumentScanner) {
        tips << HelpTip{QStringLiteral("burst_mode"), QStringLiteral("Escanear várias"),
                        QStringLiteral("Escaneie as fichas de uma vez: frente, verso, frente… na ordem das páginas")};
    }
    tips << HelpTip{QStringLiteral("collections"), QStringLiteral("Importar várias"),
                    host.isDesktop
                        ? QStringLiteral("Escolha os arquivos de uma vez: entram na ordem do nome (frente, verso, "
                                         "frente…)")
                        : QStringLiteral("Escolha as imagens da galeria na ordem frente, verso, frente…")};
    tips << HelpTip{QStringLiteral("delete_outline"), QStringLiteral("Corrigir"),
                    QStringLiteral("Exclua uma ficha da lista para escanear de novo")};
    tips << HelpTip{QStringLiteral("check_circle"), QStringLiteral("Concluir"),
                    QStringLiteral("Toque em Concluir para ir à revisão")};
    return tips;
}

DialogRequest C1CaptureTexts::missingBackDialog(const C1Capabilities &host, int ficha)
{
    const bool scanner = host.hasDocumentScanner;
    DialogRequest request;
    request.title = QStringLiteral("Falta o verso da ficha ") + QString::number(ficha);
    request.message = QStringLiteral("A frente e o verso ficam sempre juntos. ")
        + (scanner ? QStringLiteral("Escaneie") : QStringLiteral("Importe"))
        + QStringLiteral(" o verso para concluir.");
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{scanner ? QStringLiteral("Escanear verso") : QStringLiteral("Importar verso"), true,
                                    ButtonEmphasis::Filled}};
    // Same value as "Cancelar", so closing the dialog without a choice does not start a capture.
    request.dismissAnswer = false;
    return request;
}

DialogRequest C1CaptureTexts::deletePairDialog(int ficha)
{
    DialogRequest request;
    request.title = QStringLiteral("Excluir a ficha ") + QString::number(ficha) + QLatin1Char('?');
    request.message = QStringLiteral("A frente e o verso serão excluídos.");
    request.buttons = {DialogButton{QStringLiteral("Cancelar"), false},
                       DialogButton{QStringLiteral("Excluir"), true, ButtonEmphasis::Text, true}};
    // Matches "Cancelar": deletion takes an explicit press on "Excluir".
    request.dismissAnswer = false;
    return request;
}

} // namespace paginor
