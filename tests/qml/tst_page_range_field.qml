import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

Item {
    id: root
    width: 480
    height: 300

    PageSelectionController { id: pageSelection }

    SelectionAppBar {
        id: bar
        width: parent.width
        selection: pageSelection
        pageIds: ["a", "b", "c", "d", "e", "f"]
    }

    TestCase {
        name: "SelectionAppBar"
        when: windowShown

        function init() { pageSelection.clear() }

        function typeInto(input, text) {
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function test_enterSubmitsTheTypedRanges() {
            pageSelection.start("b")
            const input = findChild(bar, "pageRangeInput")
            compare(input.text, "2")
            compare(AccessibleNodes.name(input), "Páginas")
            typeInto(input, "5,1-3")
            keyClick(Qt.Key_Return)
            compare(pageSelection.selectedIds, ["a", "b", "c", "e"])
            compare(input.text, "1-3, 5")
            compare(findChild(bar, "selectionTitle").text, "4 selecionadas")
            // Centred on the bar, as the other screens' titles are.
            const title = findChild(bar, "selectionTitle")
            compare(title.horizontalAlignment, Text.AlignHCenter)
            fuzzyCompare(title.mapToItem(bar, title.width / 2, 0).x, bar.width / 2, 1)
        }

        function test_anEmptyFieldShowsTheParserMessageUntilEdited() {
            pageSelection.start("a")
            const input = findChild(bar, "pageRangeInput")
            typeInto(input, "")
            mouseClick(findChild(bar, "pageRangeSubmit"))
            const error = findChild(bar, "pageRangeError")
            verify(error.visible)
            compare(error.text, "Informe as páginas.")
            compare(pageSelection.selectedIds, ["a"])
            keyClick("3")
            verify(!error.visible)
        }

        function test_anOutsideChangeReplacesTypedText() {
            pageSelection.start("a")
            const input = findChild(bar, "pageRangeInput")
            typeInto(input, "4-6")
            pageSelection.toggle("c")
            compare(input.text, "1, 3")
        }

        function test_titleCloseAndSelectAll() {
            pageSelection.start("d")
            compare(findChild(bar, "selectionTitle").text, "1 selecionada")
            mouseClick(findChild(bar, "selectAll"))
            compare(pageSelection.count, 6)
            compare(findChild(bar, "selectionTitle").text, "6 selecionadas")
            // Only the ids among the current pages count.
            bar.pageIds = ["a", "b"]
            compare(findChild(bar, "selectionTitle").text, "2 selecionadas")
            bar.pageIds = ["a", "b", "c", "d", "e", "f"]
            mouseClick(findChild(bar, "leaveSelection"))
            verify(!pageSelection.isActive)
        }
    }
}
