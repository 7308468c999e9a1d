import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The result screen after a generation and the grid's PDF action, add button and empty state.
Item {
    id: root
    width: 640
    height: 800

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: pagesComponent
        DocumentPagesPage { }
    }
    Component {
        id: noticeComponent
        DuplicateFileNotice { width: 400 }
    }

    TestCase {
        name: "PdfPreview"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            TransientMessageQueue.clear()
        }
        function cleanup() {
            SessionFixtures.clear()
            AppTheme.dark = false
        }

        function test_resultScreenOnLinux() {
            const path = SessionFixtures.writePdf(2)
            Navigator.push("qrc:/Paginor/presentation/pages/document/PdfPreviewPage.qml", { pdfPath: path })
            tryCompare(stack, "busy", false)
            const screen = stack.currentItem
            compare(screen.objectName, "pdfPreviewPage")
            compare(findChild(screen, "previewTitle").text, "PDF Gerado")
            compare(findChild(screen, "previewHeadline").text, "PDF gerado com sucesso!")
            verify(!findChild(screen, "previewSplitNote").visible)
            const card = findChild(screen, "fileCard0")
            verify(card)
            compare(findChild(card, "fileName").text, path.split("/").pop().replace(".pdf", ""))
            // A two-page file weighs a few kilobytes.
            compare(findChild(card, "fileDetail").text, "0.0 MB")
            verify(!findChild(card, "fileShare").visible)
            verify(!findChild(screen, "shareButton").visible)
            verify(findChild(screen, "revealButton").visible)
            verify(findChild(screen, "continueButton").visible)
            verify(findChild(screen, "finishButton").visible)

            // No back button: Escape goes on editing, as "Continuar editando" does.
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "documentPagesPage")
            compare(stack.depth, 2)
            Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function test_pdfActionFollowsWidthAndRendering() {
            compare(SessionFixtures.addPhotos(2), 2)
            const data = [{ width: 399, labelled: false }, { width: 400, labelled: true }]
            for (const d of data) {
                const page = createTemporaryObject(pagesComponent, root, { width: d.width, height: 700,
                                                                          controller: Navigator.makeController("documentPages", root) })
                const labelled = findChild(page, "generatePdfButton")
                const icon = findChild(page, "generatePdfIcon")
                verify(labelled && icon)
                compare(labelled.visible, d.labelled, "width " + d.width)
                compare(icon.visible, !d.labelled, "width " + d.width)
                verify(labelled.enabled)
                verify(findChild(page, "addPagesButton").visible)
            }
        }

        function test_emptyGridOffersTheCaptures() {
            const page = createTemporaryObject(pagesComponent, root, { width: 640, height: 700,
                                                                      controller: Navigator.makeController("documentPages", root) })
            const scan = findChild(page, "scanButton")
            verify(scan && scan.visible)
            compare(scan.text, "Importar imagens")
            verify(!findChild(page, "galleryButton").visible)
            verify(findChild(page, "pdfButton").visible)
            verify(!findChild(page, "addPagesButton"))
            verify(!findChild(page, "generatePdfButton").enabled)
        }

        function test_duplicateNoticeWarnsInTheThemeColour() {
            const data = [{ dark: false, colour: "#9A3412" }, { dark: true, colour: "#FDBA74" }]
            for (const d of data) {
                AppTheme.dark = d.dark
                const notice = createTemporaryObject(noticeComponent, root, {})
                compare(findChild(notice, "duplicateWarningIcon").color, Qt.color(d.colour))
                compare(findChild(notice, "duplicateTitle").text, "Arquivo já existe")
                compare(findChild(notice, "duplicateMessage").text, "Já existe um arquivo com este nome. O que deseja fazer?")
            }
        }
    }
}
