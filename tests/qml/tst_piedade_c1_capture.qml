import QtQuick
import QtTest
import Paginor
import PaginorTest

// The Ficha C1 capture screen over the application's real batch, on this host (file import
// only): the step card, the tiles of the captured pairs, "Concluir" and its dialogs.
Item {
    id: root
    width: 420
    height: 900

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "home" }
    }

    Component {
        id: cancelComponent
        CancelImportButton {}
    }

    TestCase {
        name: "PiedadeC1Capture"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            DialogPresenter.attach(root)
            C1Fixtures.startBatch()
        }

        function cleanup() {
            if (DialogPresenter.topPopup)
                DialogPresenter.topPopup.close()
            tryCompare(DialogPresenter, "openCount", 0)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
            C1Fixtures.endBatch()
        }

        function openScreen() {
            Navigator.push("qrc:/Paginor/presentation/pages/piedade/PiedadeC1CapturePage.qml", { addingMore: false })
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            compare(page.objectName, "piedadeC1CapturePage")
            return page
        }

        function tiles(page) {
            const list = findChild(page, "c1PairList")
            list.forceLayout()
            const found = []
            for (let ficha = 1; ; ++ficha) {
                const tile = findChild(list, "c1PairTile-" + ficha)
                if (!tile)
                    return found
                found.push(tile)
            }
        }

        function popupButton(popup, label) {
            for (let i = 0; ; ++i) {
                const button = findChild(popup.footer || popup.contentItem, "dialogButton" + i)
                if (!button)
                    return null
                if (button.text === label)
                    return button
            }
        }

        function test_newBatch() {
            const page = openScreen()
            compare(findChild(page, "c1StepTitle").text, "Ficha 1 — FRENTE")
            compare(findChild(page, "c1Instruction").text, "Importe a imagem da frente da ficha.")
            const main = findChild(page, "c1MainButton")
            compare(main.label, "Importar frente")
            compare(main.font.capitalization, Font.MixedCase)
            verify(main.enabled)
            verify(!findChild(page, "c1GalleryButton").visible, "no gallery on this host")
            verify(findChild(page, "c1BatchBlock").visible)
            verify(!findChild(page, "c1ScanBatchButton").visible, "no scanner on this host")
            compare(findChild(page, "c1ImportBatchButton").Accessible.name, "Importar várias fichas de arquivos")
            compare(findChild(page, "c1BatchNote").text,
                    "Na ordem: frente, verso, frente, verso… Os arquivos são ordenados pelo nome.")
            verify(!findChild(page, "c1PairsHeader").visible)
            verify(!findChild(page, "c1Finish").enabled)
        }

        function test_oneFront() {
            const page = openScreen()
            compare(C1Fixtures.capture(1), 1)
            tryCompare(findChild(page, "c1StepTitle"), "text", "Ficha 1 — VERSO")
            compare(findChild(page, "c1MainButton").label, "Importar verso")
            verify(!findChild(page, "c1BatchBlock").visible)
            verify(findChild(page, "c1PairsHeader").visible)
            // Qt 6.4's Label reads as plain text whatever role it is given: the headings are nodes of their own.
            for (const [name, text] of [["c1StepTitle", "Ficha 1 — VERSO"], ["c1PairsHeader", "Fichas capturadas"]]) {
                const heading = findChild(page, name + "Node")
                compare(AccessibleNodes.role(heading), Accessible.Heading, name)
                compare(AccessibleNodes.name(heading), text)
            }
            const shown = tiles(page)
            compare(shown.length, 1)
            compare(findChild(shown[0], "c1PairTitle").text, "Ficha 1")
            const front = findChild(shown[0], "c1FrontSide")
            const back = findChild(shown[0], "c1BackSide")
            verify(!findChild(front, "missingSide").visible)
            const picture = findChild(front, "sideImage")
            tryVerify(() => picture.visible && picture.source.toString().startsWith("image://pages/"))
            compare(picture.Accessible.name, "Ficha 1, frente")
            verify(findChild(back, "missingSide").visible)
            compare(findChild(back, "missingSide").text, "Falta o verso")
            compare(findChild(shown[0], "c1DeletePair").Accessible.name, "Excluir par da ficha 1")
            verify(!findChild(page, "c1Finish").enabled, "no complete pair yet")
        }

        function test_missingBackDialog() {
            const page = openScreen()
            compare(C1Fixtures.capture(3), 3)
            tryCompare(findChild(page, "c1StepTitle"), "text", "Ficha 2 — VERSO")
            const finish = findChild(page, "c1Finish")
            verify(finish.enabled)
            mouseClick(finish)
            const popup = DialogPresenter.topPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            compare(popup.title, "Falta o verso da ficha 2")
            compare(popup.message, "A frente e o verso ficam sempre juntos. Importe o verso para concluir.")
            const cancel = popupButton(popup, "Cancelar")
            verify(popupButton(popup, "Importar verso"))
            mouseClick(cancel)
            tryCompare(DialogPresenter, "openCount", 0)
            compare(stack.currentItem, page, "the screen stays")
            compare(App.piedadeProvider.itemCount, 3)
            compare(findChild(page, "c1StepTitle").text, "Ficha 2 — VERSO")
        }

        function test_deletingFichaTwoOfThreeRenumbers() {
            const page = openScreen()
            compare(C1Fixtures.capture(6), 6)
            tryCompare(App.piedadeProvider, "completePairs", 3)
            let shown = tiles(page)
            compare(shown.length, 3)
            const third = shown[2]
            mouseClick(findChild(shown[1], "c1DeletePair"))
            const popup = DialogPresenter.topPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            compare(popup.title, "Excluir a ficha 2?")
            compare(popup.message, "A frente e o verso serão excluídos.")
            const remove = popupButton(popup, "Excluir")
            verify(remove.destructive)
            mouseClick(remove)
            tryCompare(App.piedadeProvider, "itemCount", 4)
            tryCompare(DialogPresenter, "openCount", 0)
            shown = tiles(page)
            compare(shown.length, 2)
            compare(shown[1], third, "the former ficha 3 keeps its tile")
            compare(findChild(shown[1], "c1PairTitle").text, "Ficha 2")
            compare(findChild(page, "c1StepTitle").text, "Ficha 3 — FRENTE")
        }

        function test_cancelImportButton() {
            const idle = createTemporaryObject(cancelComponent, root)
            compare(idle.text, "Cancelar")
            compare(idle.Accessible.name, "Cancelar importação")
            verify(!idle.enabled, "no action while cancelling")
            verify(idle.width >= 64 && idle.height >= 48)
            let cancelled = 0
            const running = createTemporaryObject(cancelComponent, root, { cancelAction: () => ++cancelled })
            verify(running.enabled)
            mouseClick(running)
            compare(cancelled, 1)
        }
    }
}
