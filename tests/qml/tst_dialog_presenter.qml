import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// Dialogs and sheets as the user answers them: buttons, Escape and taps outside.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: windowComponent
        ApplicationWindow {
            width: 400
            height: 300
            visible: true
        }
    }

    TestCase {
        name: "DialogPresenter"
        when: windowShown

        property var answer
        property bool answered: false

        function init() {
            answered = false
            answer = "unset"
            DialogPresenter.attach(root)
        }
        function cleanup() {
            tryCompare(DialogPresenter, "openCount", 0)
        }

        function ask(request) {
            DialogPresenter.ask(request).then(value => { answer = value; answered = true })
            const popup = DialogPresenter.topPopup
            verify(popup)
            tryCompare(popup, "opened", true)
            return popup
        }

        function buttonsOf(popup) {
            const buttons = []
            for (let i = 0; ; ++i) {
                const button = findChild(popup.footer || popup.contentItem, "dialogButton" + i)
                if (!button)
                    return buttons
                buttons.push(button)
            }
        }

        // The program's frame (an ApplicationWindow) hands over its content item, which the window made
        // rather than QML.
        function test_opensOverAWindowsContentItem() {
            const window = createTemporaryObject(windowComponent, root)
            verify(window)
            DialogPresenter.attach(window.contentItem)
            const popup = ask({ title: "Excluir arquivo?", buttons: [{ label: "Cancelar", value: "cancel" }] })
            compare(popup.parent, window.contentItem)
            mouseClick(buttonsOf(popup)[0])
            tryCompare(DialogPresenter, "openCount", 0)
        }

        function test_footerKeepsTheGivenOrder() {
            const popup = ask({
                title: "Excluir página?",
                message: "Esta ação não pode ser desfeita.",
                buttons: [
                    { label: "Cancelar", value: "cancel" },
                    { label: "Mover", value: "move", emphasis: ButtonEmphasis.Outlined },
                    { label: "Excluir", value: "delete", emphasis: ButtonEmphasis.Filled, destructive: true },
                ],
            })
            const buttons = buttonsOf(popup)
            compare(buttons.map(b => b.text), ["Cancelar", "Mover", "Excluir"])
            verify(buttons[0].x < buttons[1].x && buttons[1].x < buttons[2].x)
            compare(buttons.map(b => b.emphasis), [ButtonEmphasis.Text, ButtonEmphasis.Outlined, ButtonEmphasis.Filled])
            verify(buttons[2].highlighted && !buttons[0].highlighted)
            compare(buttons[2].font.capitalization, Font.MixedCase)
            mouseClick(buttons[2])
            tryVerify(() => answered)
            compare(answer, "delete")
        }

        function test_escapeAndOutsideTapAnswerNone_data() {
            return [
                { tag: "escape", escape: true, dismissAnswer: undefined },
                { tag: "outside tap", escape: false, dismissAnswer: undefined },
                { tag: "escape with the dialog's own answer", escape: true, dismissAnswer: "later" },
            ]
        }
        function test_escapeAndOutsideTapAnswerNone(data) {
            const request = { title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] }
            if (data.dismissAnswer !== undefined)
                request.dismissAnswer = data.dismissAnswer
            ask(request)
            if (data.escape)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, 4, 4)
            tryVerify(() => answered)
            compare(answer, data.dismissAnswer)
        }

        function test_undismissableDialogWaitsForItsButton() {
            const popup = ask({ title: "Termos", dismissable: false,
                                buttons: [{ label: "Aceitar", value: true, emphasis: ButtonEmphasis.Filled }] })
            keyClick(Qt.Key_Escape)
            mouseClick(root, 4, 4)
            wait(50)
            verify(popup.opened)
            verify(!answered)
            mouseClick(buttonsOf(popup)[0])
            tryVerify(() => answered)
            compare(answer, true)
        }

        function test_sheetAnswersFromItsButtons() {
            const sheet = ask({ kind: "sheet", title: "Adicionar páginas",
                                buttons: [{ label: "Câmera", value: "camera" },
                                          { label: "Arquivos", value: "files", emphasis: ButtonEmphasis.Filled }] })
            compare(sheet.objectName, "presentedSheet")
            compare(buttonsOf(sheet).map(b => b.text), ["Câmera", "Arquivos"])
            mouseClick(buttonsOf(sheet)[1])
            tryVerify(() => answered)
            compare(answer, "files")
        }

        function test_progressDialogClosesOnlyWhenTheCallerSays() {
            const handle = DialogPresenter.openProgress("Gerando PDF...")
            const popup = DialogPresenter.topPopup
            tryCompare(popup, "opened", true)
            compare(findChild(popup.contentItem, "dialogMessage").text, "Gerando PDF...")
            keyClick(Qt.Key_Escape)
            mouseClick(root, 4, 4)
            wait(50)
            verify(popup.opened)
            DialogPresenter.setProgressMessage(handle, "Quase pronto...")
            compare(findChild(popup.contentItem, "dialogMessage").text, "Quase pronto...")
            DialogPresenter.closeProgress(handle)
        }
    }
}
