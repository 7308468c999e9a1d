import QtQuick
import QtTest
import Paginor
import PaginorTest

// The in-app PDF viewer over a generated three-page file, and the home button that leaves
// a screen for the home screen.
Item {
    id: root
    width: 600
    height: 800

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: plainScreen
        Item { objectName: "start" }
    }

    Component {
        id: settingsLike
        Item {
            objectName: "settingsLike"
            HomeButton {
                objectName: "homeButton"
                confirmLeave: false
            }
        }
    }

    TestCase {
        name: "PdfViewer"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            TransientMessageQueue.clear()
        }

        function viewerUrl() {
            return "qrc:/Paginor/presentation/pages/document/PdfViewerPage.qml"
        }

        function test_pagesTurnAndEditAnswers() {
            const path = SessionFixtures.writePdf(3)
            let answer = "unset"
            Navigator.push(viewerUrl(), { path: path, fileName: "Recibos.pdf.pdf", hasEdit: true })
                .then(value => answer = value)
            tryCompare(stack, "busy", false)
            const viewer = stack.currentItem
            compare(viewer.objectName, "pdfViewerPage")
            compare(findChild(viewer, "viewerTitle").text, "Recibos")
            const pageText = findChild(viewer, "viewerPageText")
            tryCompare(pageText, "text", "Página 1 de 3", 5000)
            const previous = findChild(viewer, "previousPage")
            const next = findChild(viewer, "nextPage")
            verify(!previous.enabled)
            verify(next.enabled)
            mouseClick(next)
            tryCompare(pageText, "text", "Página 2 de 3")
            mouseClick(next)
            tryCompare(pageText, "text", "Página 3 de 3")
            verify(!next.enabled)
            verify(previous.enabled)
            // The arrow keys are the arrows: past the last page nothing turns.
            keyClick(Qt.Key_Right)
            compare(pageText.text, "Página 3 de 3")
            keyClick(Qt.Key_Left)
            tryCompare(pageText, "text", "Página 2 de 3")
            keyClick(Qt.Key_Right)
            tryCompare(pageText, "text", "Página 3 de 3")

            // This host cannot share; it can reveal.
            verify(!findChild(viewer, "tile_share"))
            verify(findChild(viewer, "tile_reveal"))
            verify(findChild(viewer, "tile_open"))
            const edit = findChild(viewer, "tile_edit")
            verify(edit)
            mouseClick(edit)
            tryVerify(() => answer === "edit")
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "start")
        }

        function test_aBrokenFileIsToldAndTheArrowsStayOff() {
            Navigator.push(viewerUrl(), { path: "/nonexistent/broken.pdf", fileName: "broken.pdf" })
            tryCompare(stack, "busy", false)
            const viewer = stack.currentItem
            tryCompare(TransientMessageQueue, "currentText", "Não foi possível carregar o PDF: o arquivo não foi encontrado.", 5000)
            compare(findChild(viewer, "viewerPageText").text, "")
            verify(!findChild(viewer, "previousPage").enabled)
            verify(!findChild(viewer, "nextPage").enabled)
            verify(!findChild(viewer, "tile_edit"))
            Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function test_iconsOfTheseScreensExist() {
            for (const name of ["home", "chevron_left", "chevron_right", "share", "edit", "folder_open",
                                "open_in_new", "checklist", "deselect", "select_all", "close"])
                verify(IconFont.hasIcon(name), name)
        }

        function test_homeButtonLeavesForTheHomeScreen() {
            Navigator.push(settingsLike, {})
            tryCompare(stack, "busy", false)
            const button = findChild(stack.currentItem, "homeButton")
            verify(button)
            compare(button.Accessible.name, "Voltar ao início")
            mouseClick(button)
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "homePage", 5000)
            tryCompare(Navigator, "depth", 1)
            // The home screen must not outlive the run's state it shows.
            tryCompare(stack, "busy", false)
            Navigator.replaceAll(plainScreen, {})
            tryCompare(stack, "busy", false)
        }
    }
}
