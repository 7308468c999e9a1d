import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// Screen titles stand in the middle of the bar, with or without a back button and whatever
// the actions at its end; a title too long for the middle keeps clear of the buttons, and a
// title at the start stays there.
Item {
    id: root
    width: 900
    height: 300

    Component {
        id: barComponent
        ScreenBar {
            width: root.width
            IconButton { iconName: "home" }
            IconButton { iconName: "help" }
        }
    }

    TestCase {
        name: "ScreenBar"
        when: windowShown

        function open(properties) {
            const bar = createTemporaryObject(barComponent, root, properties)
            waitForRendering(bar)
            return bar
        }

        function titleBox(bar) {
            const title = findChild(bar, "barTitle")
            return title.mapToItem(bar, 0, 0, title.width, title.height)
        }

        function test_theTitleIsInTheMiddleOfTheBar_data() {
            return [{ tag: "with back", hasBack: true }, { tag: "without back", hasBack: false }]
        }
        function test_theTitleIsInTheMiddleOfTheBar(data) {
            const bar = open({ title: "Configurações", hasBack: data.hasBack })
            const box = titleBox(bar)
            fuzzyCompare(box.x + box.width / 2, bar.width / 2, 1)
        }

        function test_aLongTitleKeepsClearOfTheButtons() {
            const bar = open({ title: "Um título tão comprido que não cabe no meio da barra entre os botões dela" })
            root.width = 420
            waitForRendering(bar)
            const box = titleBox(bar)
            const back = findChild(bar, "backButton")
            verify(box.x >= back.mapToItem(bar, 0, 0).x + back.width - 0.5)
            verify(box.x + box.width <= bar.width - 96 + 0.5)
            verify(findChild(bar, "barTitle").truncated)
            root.width = 900
        }

        function test_aTitleAtTheStartStaysThere() {
            const bar = open({ title: "Scanner", hasBack: false, titleCentered: false })
            compare(titleBox(bar).x, 16)
        }
    }
}
