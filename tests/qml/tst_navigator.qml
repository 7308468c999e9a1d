import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// Screens pushed from QML await what they are popped with; a screen's sheets, dialogs and menus
// close when another screen covers or replaces it.
Item {
    id: root
    width: 400
    height: 400

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: pickerScreen
        Rectangle {
            required property string question
            objectName: question
            color: "white"
        }
    }

    Component {
        id: menuScreen
        Rectangle {
            objectName: "menuScreen"
            color: "white"
            readonly property alias menu: menu
            Button {
                id: opener
                text: "Opções"
                Menu {
                    id: menu
                    MenuItem { text: "Abrir" }
                }
            }
        }
    }

    TestCase {
        name: "Navigator"
        when: windowShown

        function init() {
            DialogPresenter.attach(root)
        }
        function cleanup() {
            tryCompare(DialogPresenter, "openCount", 0)
            Navigator.replaceAll(pickerScreen, { question: "start" })
            tryCompare(stack, "busy", false)
        }

        // Pushes a screen and waits until the stack shows it.
        function show(component, properties) {
            Navigator.push(component, properties)
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function ask(request) {
            const asked = { answered: false, value: "unset" }
            DialogPresenter.ask(request).then(value => { asked.value = value; asked.answered = true })
            tryCompare(DialogPresenter.topPopup, "opened", true)
            return asked
        }

        function test_aSheetClosesWhenAnotherScreenCoversOrReplacesItsOwn_data() {
            return [
                { tag: "covered", change: () => Navigator.push(pickerScreen, { question: "novo" }) },
                { tag: "replaced", change: () => Navigator.replace(pickerScreen, { question: "novo" }) },
                { tag: "popped", change: () => Navigator.pop() },
            ]
        }
        function test_aSheetClosesWhenAnotherScreenCoversOrReplacesItsOwn(data) {
            Navigator.attach(stack)
            show(pickerScreen, { question: "dono" })
            const asked = ask({ kind: "sheet", title: "Adicionar páginas",
                                buttons: [{ label: "Importar imagens", value: "images" }] })
            data.change()
            tryVerify(() => asked.answered)
            compare(asked.value, undefined)
            tryCompare(DialogPresenter, "openCount", 0)
        }

        // The new screen's own question stays; so does one over a screen that nothing covers.
        function test_theShownScreensQuestionStays() {
            Navigator.attach(stack)
            show(pickerScreen, { question: "primeira" })
            show(pickerScreen, { question: "segunda" })
            const asked = ask({ title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] })
            Navigator.push(pickerScreen, { question: "terceira" })
            tryVerify(() => asked.answered)
            const kept = ask({ title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] })
            wait(100)
            verify(!kept.answered)
            compare(DialogPresenter.openCount, 1)
            DialogPresenter.topPopup.answer("leave")
            tryVerify(() => kept.answered)
            compare(kept.value, "leave")
        }

        function test_aScreensMenuClosesWhenAnotherCoversIt() {
            Navigator.attach(stack)
            const screen = show(menuScreen, {})
            screen.menu.open()
            tryCompare(screen.menu, "opened", true)
            Navigator.push(pickerScreen, { question: "novo" })
            tryCompare(screen.menu, "visible", false)
        }

        function test_pushFromQmlAnswersThePoppedValue() {
            Navigator.attach(stack)
            let result = "unset"
            Navigator.push(pickerScreen, { question: "qual?" }).then(value => result = value)
            compare(Navigator.depth, 2)
            compare(stack.currentItem.objectName, "qual?")
            Navigator.pop({ chosen: 3 })
            tryVerify(() => result !== "unset")
            compare(result.chosen, 3)
            compare(Navigator.depth, 1)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "start")
        }
    }
}
