import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// A message raised while a sheet or a dialog is open shows above it at once, and can be put
// away there; the popup under it stays open. Outside the message the window is the popups'.
Item {
    id: root
    width: 600
    height: 500

    TransientMessageBar { id: messages }

    TestCase {
        name: "TransientMessageBar"
        when: windowShown

        function init() { DialogPresenter.attach(root) }
        function cleanup() {
            TransientMessageQueue.clear()
            ScreenFixtures.reset()
            const popup = DialogPresenter.topPopup
            if (popup)
                popup.close()
            tryCompare(DialogPresenter, "openCount", 0)
        }

        function open(request) {
            DialogPresenter.ask(request)
            const popup = DialogPresenter.topPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            return popup
        }

        // What the window shows at a point of the item, popups included.
        function shownAt(item, x, y) {
            const window = root.Window.window
            const point = item.mapToItem(window.contentItem, x, y)
            return grabImage(window.contentItem).pixel(Math.round(point.x), Math.round(point.y))
        }

        // The split's result sheet: "Mostrar na pasta" fails and says so over the sheet.
        function test_aMessageRaisedUnderTheResultSheetShowsAboveIt() {
            const state = ScreenFixtures.resultState(1, 0, false, true)
            const sheet = open({ kind: "sheet",
                                 content: "qrc:/Paginor/presentation/widgets/common/PdfToolsResultSheet.qml",
                                 contentProperties: { state: state } })
            const reveal = findChild(sheet.contentItem, "resultReveal")
            verify(reveal)
            mouseClick(reveal)
            compare(ScreenFixtures.actionsRun(), ["reveal:/docs/Paginor/ADM/2024/MARCO/ATA.pdf"])
            TransientMessageQueue.showText("Não foi possível abrir a pasta.")

            const card = findChild(messages, "transientMessage")
            tryVerify(() => messages.opened)
            verify(messages.z > sheet.z)
            compare(findChild(messages, "transientMessageText").text, "Não foi possível abrir a pasta.")
            // Drawn over the sheet: the message's own colour where both lie.
            const pixel = shownAt(card, 8, card.height / 2)
            verify(Qt.colorEqual(pixel, card.color), "the message is drawn over the sheet: " + pixel)
            verify(sheet.opened)
        }

        // The tone a script posts reaches the card's colour.
        function test_theToneGivesTheCardsColour_data() {
            return [
                { tag: "neutral", tone: MessageTone.Neutral, color: AppTheme.colors.messageBackground },
                { tag: "error", tone: MessageTone.Error, color: messages.errorColor },
                { tag: "success", tone: MessageTone.Success, color: messages.successColor },
            ]
        }
        function test_theToneGivesTheCardsColour(data) {
            TransientMessageQueue.postMessage({ text: "Arquivo salvo.", tone: data.tone })
            tryVerify(() => messages.opened)
            const card = findChild(messages, "transientMessage")
            verify(Qt.colorEqual(card.color, data.color), "the card is " + card.color)
        }

        // A message that stays is put away over an open dialog, which stays open.
        function test_aMessageThatStaysIsDismissedOverADialog() {
            const dialog = open({ title: "Excluir arquivo?", buttons: [{ label: "Cancelar", value: "cancel" }] })
            TransientMessageQueue.showUiError({ message: "Sem espaço no aparelho.", retryable: true }, () => {})
            tryVerify(() => messages.opened)
            const close = findChild(messages, "transientMessageClose")
            tryVerify(() => close.visible)
            mouseClick(close)
            verify(!TransientMessageQueue.hasCurrent)
            tryVerify(() => !messages.visible)
            verify(dialog.opened)
        }

        // The message takes no focus and leaves the window beside it alone.
        function test_theMessageTakesNoFocusAndLetsTheRestThrough() {
            const dialog = open({ title: "Excluir arquivo?", buttons: [{ label: "Cancelar", value: "cancel" }] })
            const focused = root.Window.activeFocusItem
            TransientMessageQueue.showText("Arquivo salvo.")
            tryVerify(() => messages.opened)
            compare(root.Window.activeFocusItem, focused)
            verify(messages.width < root.width)
            verify(messages.x > 0)
            const button = findChild(dialog.footer || dialog.contentItem, "dialogButton0")
            mouseClick(button)
            tryCompare(DialogPresenter, "openCount", 0)
        }
    }
}
