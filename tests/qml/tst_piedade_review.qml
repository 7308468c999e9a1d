import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

Item {
    id: root
    width: 480
    height: 1600

    Component {
        id: pageComponent
        PiedadeReviewPage { anchors.fill: parent }
    }

    TestCase {
        name: "PiedadeReviewPage"
        when: windowShown

        function cleanup() {
            PiedadeFixtures.reset()
        }

        // The screen over the fixtures' batch.
        function makeReview() {
            const controller = Navigator.makeController("piedadeReview", root)
            controller.batch = PiedadeFixtures.batch
            return createTemporaryObject(pageComponent, root, { controller: controller })
        }

        function openReview(type, scripts, merged) {
            PiedadeFixtures.start(type, merged === true)
            compare(PiedadeFixtures.addPages(scripts), scripts.length)
            const page = makeReview()
            verify(page)
            const list = findChild(page, "reviewList")
            tryCompare(list, "count", scripts.length)
            list.forceLayout()
            return page
        }

        function card(page, index) {
            const list = findChild(page, "reviewList")
            list.positionViewAtIndex(index, ListView.Beginning)
            const item = list.itemAtIndex(index)
            verify(item, "card " + index)
            return item
        }

        function menuTexts(card) {
            const button = findChild(card, "cardMenuButton")
            mouseClick(button)
            const menu = findChild(card, "cardMenu")
            tryCompare(menu, "opened", true)
            const texts = []
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                if (entry.visible)
                    texts.push(entry.text)
            }
            menu.close()
            tryCompare(menu, "visible", false)
            return texts
        }

        function test_summaryAndSaveButton() {
            const page = openReview(PiedadeDocumentTypes.DeclaracaoTransito, ["transit:111111:123456", "transit:222222:234567", "transit:333333"])
            compare(findChild(page, "reviewSummary").text, "2 prontos · 1 para revisar")
            const save = findChild(page, "saveButton")
            compare(save.text, "Salvar 3 arquivos")
            compare(save.font.capitalization, Font.MixedCase)
            verify(!save.enabled)
            verify(findChild(page, "saveHint").visible)
            compare(findChild(page, "saveHint").text, "Corrija os documentos marcados para salvar.")

            // Typing the missing número into the third card saves the batch from it at once.
            const third = card(page, 2)
            const numero = findChild(findChild(third, "numeroField"), "field_Número")
            mouseClick(numero)
            verify(numero.activeFocus)
            for (const key of [Qt.Key_3, Qt.Key_A, Qt.Key_4, Qt.Key_5, Qt.Key_6, Qt.Key_7, Qt.Key_8])
                keyClick(key)
            compare(numero.text, "345678")
            tryCompare(findChild(page, "reviewSummary"), "text", "3 prontos · 0 para revisar")
            verify(save.enabled)
            verify(!findChild(page, "saveHint").visible)
        }

        function test_theSwitchListsOnlyTheCardsToReview() {
            const page = openReview(PiedadeDocumentTypes.DeclaracaoTransito, ["transit:111111:123456", "transit:222222", "transit:333333"])
            const list = findChild(page, "reviewList")
            const onlyToReview = findChild(page, "onlyToReviewSwitch")
            mouseClick(onlyToReview)
            verify(onlyToReview.checked)
            tryCompare(list, "count", 2)
            mouseClick(onlyToReview)
            tryCompare(list, "count", 3)
        }

        function typeInto(field, keys) {
            mouseClick(field)
            field.selectAll()
            for (const key of keys)
                keyClick(key)
        }

        function test_aProntuarioShowsTheBatchsValueOnceTheFieldIsLeft() {
            const page = openReview(PiedadeDocumentTypes.DeclaracaoTransito, ["transit:111111:123456"])
            const first = card(page, 0)
            const field = findChild(findChild(first, "prontuarioField"), "field_Prontuário")
            // Letters do nothing; a seventh digit is refused.
            typeInto(field, [Qt.Key_1, Qt.Key_2, Qt.Key_B, Qt.Key_3, Qt.Key_4, Qt.Key_5, Qt.Key_6, Qt.Key_7])
            compare(field.text, "123456")
            typeInto(field, [Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_4])
            wait(50)
            // The batch keeps «001234», the field what was typed while it has the focus.
            compare(field.text, "1234")
            compare(PiedadeFixtures.batch.reviewCount, 0)
            field.focus = false
            tryCompare(field, "text", "001234")
            compare(field.cursorPosition, 6)
            compare(findChild(findChild(first, "numeroField"), "field_Número").maximumLength, 10)
        }

        function test_menuOfAPlainItemAndOfACompletePair() {
            let page = openReview(PiedadeDocumentTypes.DeclaracaoTransito, ["transit:111111:123456"])
            compare(menuTexts(card(page, 0)), ["Ler de novo", "Excluir"])
            page.destroy()
            PiedadeFixtures.reset()

            page = openReview(PiedadeDocumentTypes.FichaC1, ["front:123456", "back:123456"])
            compare(menuTexts(card(page, 0)), ["Ler de novo", "Trocar frente/verso", "Excluir par"])
        }

        function test_typeSelectorOfAMixedBatch() {
            const page = openReview(PiedadeDocumentTypes.NoType, ["blank", "front:123456"])
            const untyped = card(page, 0)
            compare(findChild(untyped, "cardLabel").text, "Tipo não identificado")
            compare(findChild(untyped, "typeSelectorValue").text, "Escolha o tipo")
            compare(findChild(untyped, "typeSelectorFace").Accessible.name, "Tipo do documento 1")
            verify(!findChild(untyped, "numeroField").visible)
            verify(!findChild(untyped, "sideSelector").visible)
            verify(!findChild(untyped, "labelField").visible)

            const front = card(page, 1)
            compare(findChild(front, "typeSelectorValue").text, "Ficha C1")
            const sides = findChild(front, "sideSelector")
            verify(sides.visible)
            compare(sides.current, PiedadeDocumentTypes.Front)
            verify(findChild(sides, "segment_front"))
            verify(findChild(sides, "segment_back"))
            compare(sides.Accessible.name, "Lado da ficha do documento 2")

            // Choosing the Ficha C1 for an item without a side makes it a front.
            const selector = findChild(untyped, "piedadeTypeSelector")
            const chosen = []
            selector.chosen.connect((type, side) => chosen.push([type, side]))
            selector.choose(PiedadeDocumentTypes.FichaC1)
            selector.choose(PiedadeDocumentTypes.Outros)
            compare(chosen, [[PiedadeDocumentTypes.FichaC1, PiedadeDocumentTypes.Front],
                             [PiedadeDocumentTypes.Outros, PiedadeDocumentTypes.NoSide]])
            tryCompare(findChild(card(page, 0), "labelField"), "visible", true)
            compare(findChild(card(page, 0), "field_Rótulo").maximumLength, 30)

            // The menu lists the six types, the current one checked; an entry retypes the item.
            const face = findChild(card(page, 1), "typeSelectorFace")
            mouseClick(face)
            const menu = findChild(card(page, 1), "typeMenu")
            tryCompare(menu, "opened", true)
            const labels = []
            for (let i = 0; i < menu.count; ++i)
                labels.push(menu.itemAt(i).text)
            compare(labels, ["Envelope", "Recibo de Atendimento", "Ficha C1", "Recibo de Atendimento (manual)",
                             "Declaração de Trânsito", "Outros"])
            compare(menu.itemAt(2).objectName, "typeEntry_fichaC1")
            compare(menu.itemAt(0).objectName, "typeEntry_envelope")
            mouseClick(menu.itemAt(0))
            tryCompare(findChild(card(page, 1), "typeSelectorValue"), "text", "Envelope")
            verify(!findChild(card(page, 1), "sideSelector").visible)
        }

        // The card's menu opens whole inside the window, under its button at the card's right
        // edge; the type menu opened by a click takes the first arrow press (Up: the last
        // type) and Space then retypes the item.
        function test_menusOpenWholeAndTakeTheFirstArrow() {
            const page = openReview(PiedadeDocumentTypes.NoType, ["blank", "front:123456"])
            const button = findChild(card(page, 0), "cardMenuButton")
            mouseClick(button)
            const menu = findChild(card(page, 0), "cardMenu")
            tryCompare(menu, "opened", true)
            for (let i = 0; i < menu.count; ++i)
                verify(menu.width >= menu.itemAt(i).implicitWidth, menu.itemAt(i).text + " is whole")
            const box = menu.contentItem.mapToItem(null, 0, 0)
            verify(box.x >= 0 && box.x + menu.width <= root.Window.width + 1, "inside the window: " + box.x)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)

            const face = findChild(card(page, 1), "typeSelectorFace")
            mouseClick(face)
            const types = findChild(card(page, 1), "typeMenu")
            tryCompare(types, "opened", true)
            compare(types.currentIndex, -1)
            keyClick(Qt.Key_Up)
            compare(types.itemAt(types.currentIndex).text, "Outros")
            verify(types.itemAt(types.currentIndex).visualFocus)
            keyClick(Qt.Key_Space)
            tryCompare(findChild(card(page, 1), "typeSelectorValue"), "text", "Outros")
        }

        // A receipt read without a número asks whether it has none; the answer clears the card.
        function test_aReceiptWithoutNumeroAsksToConfirmIt() {
            const page = openReview(PiedadeDocumentTypes.ReciboAtendimento, ["transit:111111"])
            const first = card(page, 0)
            const confirm = findChild(first, "confirmNoNumeroButton")
            verify(confirm.visible)
            verify(!findChild(first, "confirmReadingButton").visible)
            compare(findChild(first, "statusChip").text, "Revisar")
            mouseClick(confirm)
            tryCompare(findChild(card(page, 0), "statusChip"), "text", "OK")
            verify(!findChild(card(page, 0), "confirmNoNumeroButton").visible)
        }

        function test_noteOfAMergedPairAndTheErrorLine() {
            const page = openReview(PiedadeDocumentTypes.FichaC1, ["front:123456", "back:123456", "front:777777"], true)
            const front = card(page, 0)
            verify(findChild(front, "mergedNote").visible)
            compare(findChild(front, "mergedNote").text, "frente e verso no mesmo arquivo")
            verify(findChild(front, "fileName").visible)
            compare(findChild(front, "fileName").Accessible.name, "Nome do arquivo: 123456_c1_MARCO_2024.pdf")
            compare(findChild(front, "statusChip").text, "OK")
            verify(!findChild(front, "issueMessage").visible)
            compare(findChild(front, "cardThumbnail").Accessible.name,
                    "Editar a imagem: " + findChild(front, "cardLabel").text + ", Documento 1 de 3")
            compare(findChild(front, "cardThumbnail").Accessible.description, "OK")
            // A proposed name in fixed-width faces, in this order; the placeholder in the body face.
            compare(PiedadeFixtures.fontFamilies(findChild(front, "middleEllipsisLabel")), ["monospace", "Menlo", "Courier"])

            const back = card(page, 1)
            verify(findChild(back, "sameFileNote").visible)
            compare(findChild(back, "sameFileNote").text, "No mesmo arquivo da frente")
            verify(!findChild(back, "fileName").visible)

            const lone = card(page, 2)
            compare(findChild(lone, "statusChip").text, "Revisar")
            const issue = findChild(lone, "issueMessage")
            verify(issue.visible)
            verify(issue.text.length > 0)
            compare(findChild(lone, "cardMenuButton").Accessible.description, "Revisar: " + issue.text)
            compare(issue.color, AppTheme.colors.error)
            compare(findChild(lone, "middleEllipsisLabel").text, "Complete os campos")
            verify(PiedadeFixtures.fontFamilies(findChild(lone, "middleEllipsisLabel")).indexOf("monospace") < 0)
        }

        function test_aLongNameIsCutInTheMiddle() {
            const page = openReview(PiedadeDocumentTypes.DeclaracaoTransito, ["transit:111111:123456"])
            const first = card(page, 0)
            const name = findChild(first, "fileName")
            const full = name.text
            name.width = 90
            const shown = findChild(first, "middleEllipsisLabel").text
            verify(shown.indexOf("\u2026") > 0, shown)
            verify(shown.length < full.length)
            compare(full.indexOf(shown.split("\u2026")[0]), 0)
            verify(full.endsWith(shown.split("\u2026")[1]))
            compare(name.Accessible.name, "Nome do arquivo: " + full)
        }

        function test_emptyTexts() {
            PiedadeFixtures.start(PiedadeDocumentTypes.DeclaracaoTransito, false)
            const page = makeReview()
            compare(findChild(page, "emptyListText").text, "Nenhum documento.")
            verify(findChild(page, "emptyListText").visible)
            compare(findChild(page, "saveButton").text, "Salvar 0 arquivos")
        }
    }
}
