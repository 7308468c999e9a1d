import QtQuick
import QtTest
import Paginor

// The batch's document-type field as the user meets it: the line under the box, the sheet of
// the six types with "Incluir", and the description of "Outros".
Item {
    id: root
    width: 480
    height: 640

    FormTextController { id: description }

    Component {
        id: selectorComponent
        PiedadeDocumentSelector {
            width: 440
            x: 20
            labelController: description
        }
    }

    TestCase {
        name: "PiedadeDocumentSelector"
        when: windowShown

        function init() {
            description.text = ""
            DialogPresenter.attach(root)
        }
        function cleanup() {
            // A failed case may leave its sheet open: close it so the next case starts clean.
            if (DialogPresenter.topPopup)
                DialogPresenter.topPopup.close()
            tryCompare(DialogPresenter, "openCount", 0)
        }

        // The sheet's own content: a popup's QObject children do not reach the items a list
        // makes, its content item does.
        function openSheet(selector) {
            mouseClick(findChild(selector, "piedadeTypeBox"))
            const popup = DialogPresenter.topPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            return popup
        }
        function inSheet(popup, name) {
            const found = findChild(popup.contentItem, name)
            verify(found, name)
            return found
        }

        function test_lineUnderTheBox() {
            const plain = createTemporaryObject(selectorComponent, root)
            compare(findChild(plain, "piedadeTypeText").text, "Selecione o documento")
            compare(findChild(plain, "piedadeTypeLine").text, "Selecione o tipo de documento")

            const noted = createTemporaryObject(selectorComponent, root,
                                                { note: "Para importar uma pasta, o tipo é escolhido na revisão." })
            compare(findChild(noted, "piedadeTypeLine").text, "Para importar uma pasta, o tipo é escolhido na revisão.")
            noted.note = ""
            compare(findChild(noted, "piedadeTypeLine").text, "Selecione o tipo de documento")

            const chosen = createTemporaryObject(selectorComponent, root, { initialType: PiedadeDocumentTypes.ReciboManual })
            compare(findChild(chosen, "piedadeTypeText").text, "Recibo de Atendimento (manual)")
            verify(!findChild(chosen, "piedadeTypeLine").visible)
        }

        function test_sheetChoosesAndIncluirCloses() {
            const selector = createTemporaryObject(selectorComponent, root)
            const choices = []
            selector.typeChosen.connect(type => choices.push(type))
            const popup = openSheet(selector)
            const include = inSheet(popup, "piedadeSheetInclude")
            verify(!include.enabled)
            verify(inSheet(popup, "piedadeType-declaracaoTransito") !== null)

            mouseClick(inSheet(popup, "piedadeType-outros"))
            verify(include.enabled)
            verify(inSheet(popup, "piedadeType-outros").checked)
            compare(findChild(selector, "piedadeTypeText").text, "Outros")
            mouseClick(include)
            // A closed sheet is destroyed: the presenter's count tells that it closed.
            tryCompare(DialogPresenter, "openCount", 0)
            compare(choices, [PiedadeDocumentTypes.Outros])

            const field = findChild(selector, "piedadeDescription")
            verify(field.visible)
            field.forceActiveFocus()
            keyClick("?")
            compare(findChild(selector, "piedadeDescriptionError").text, "Informe a descrição do documento")
            keyClick("L")
            compare(findChild(selector, "piedadeDescriptionError").text, "")
            compare(description.text, "?L")
            compare(findChild(selector, "piedadeDescriptionCounter").text, "2/30")

            const again = openSheet(selector)
            mouseClick(inSheet(again, "piedadeType-envelope"))
            verify(inSheet(again, "piedadeSheetInclude").enabled)
            mouseClick(inSheet(again, "piedadeSheetClose"))
            tryCompare(DialogPresenter, "openCount", 0)
            compare(description.text, "")
            verify(!field.visible)
            compare(choices, [PiedadeDocumentTypes.Outros, PiedadeDocumentTypes.Envelope])
        }
    }
}
