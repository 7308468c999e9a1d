import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The tools result sheet: what was saved and where, the recognition warning, the files'
// names, and only the buttons the host and the count allow.
Item {
    id: root
    width: 480
    height: 600

    Component {
        id: sheetComponent
        PdfToolsResultSheet { width: root.width }
    }
    SignalSpy { id: answers; signalName: "answered" }

    TestCase {
        name: "PdfToolsResultSheet"
        when: windowShown

        function cleanup() { ScreenFixtures.reset() }

        function open(files, failed, share, reveal) {
            const sheet = createTemporaryObject(sheetComponent, root,
                                                { state: ScreenFixtures.resultState(files, failed, share, reveal) })
            answers.target = sheet
            answers.clear()
            waitForRendering(sheet)
            return sheet
        }

        function test_oneFileOffersOpenAndWarnsOfItsFailedPage() {
            const sheet = open(1, 1, false, true)
            compare(findChild(sheet, "resultHeadline").text, "1 arquivo salvo")
            compare(findChild(sheet, "resultFolder").text, "em Paginor/ADM/2024/MARCO")
            verify(findChild(sheet, "resultOcrWarning").visible)
            compare(findChild(sheet, "resultOcrWarningText").text,
                    "Não foi possível reconhecer o texto de 1 página. O PDF foi salvo normalmente.")
            compare(findChild(sheet, "resultFiles").count, 1)
            verify(findChild(sheet, "resultOpen").visible)
            verify(!findChild(sheet, "resultShare").visible)

            mouseClick(findChild(sheet, "resultReveal"))
            compare(ScreenFixtures.actionsRun(), ["reveal:/docs/Paginor/ADM/2024/MARCO/ATA.pdf"])
            compare(answers.count, 0, "revealing keeps the sheet open")
            mouseClick(findChild(sheet, "resultOpen"))
            compare(answers.count, 1)
            compare(answers.signalArguments[0][0], true)
        }

        function test_severalFilesShareAllAndCannotOpen() {
            const sheet = open(3, 0, true, false)
            compare(findChild(sheet, "resultHeadline").text, "3 arquivos salvos")
            verify(!findChild(sheet, "resultOcrWarning").visible)
            verify(!findChild(sheet, "resultOpen").visible)
            verify(!findChild(sheet, "resultReveal").visible)
            mouseClick(findChild(sheet, "resultShare"))
            compare(ScreenFixtures.actionsRun().length, 1)
            verify(ScreenFixtures.actionsRun()[0].indexOf("ATA (3).pdf") > 0)
            mouseClick(findChild(sheet, "resultClose"))
            compare(answers.count, 1)
            compare(answers.signalArguments[0][0], undefined)
        }

        function test_theListScrollsBeyondItsHeight() {
            const sheet = open(12, 0, false, false)
            const files = findChild(sheet, "resultFiles")
            compare(files.height, 240)
            verify(files.contentHeight > files.height)
        }
    }
}
