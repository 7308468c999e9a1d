import QtQuick
import QtTest
import Paginor
import PaginorTest

// The book split screen: "Dividir" waits for the gutter, the keys move the line, a refused split
// returns to ready, "Cancelar" answers false.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: viewComponent
        BookSplitView {
            width: 800
            height: 600
        }
    }

    TestCase {
        name: "BookSplitView"
        when: windowShown

        property var view: null
        property var splitState: null
        property var answers: []

        // The previous test's screen is gone by now: its stand-ins can go too.
        function init() {
            CropFixtures.reset()
            answers = []
            splitState = CropFixtures.splitState(2000, 1400)
            view = createTemporaryObject(viewComponent, root, { splitState: splitState })
            view.finished.connect(split => answers.push(split))
            view.forceActiveFocus()
        }


        function test_splitWaitsForTheGutterAndKeysMoveTheLine() {
            const split = findChild(view, "bookSplitSplit")
            verify(!split.enabled)
            verify(findChild(view, "bookSplitSearching").visible)
            verify(!findChild(view, "book-split-line").visible)

            CropFixtures.answerGutter(0.9)
            tryVerify(() => split.enabled)
            const line = findChild(view, "book-split-line")
            verify(line.visible)
            compare(line.Accessible.description, "80%")
            keyClick(Qt.Key_Right)
            compare(splitState.valueText, "80%")
            keyClick(Qt.Key_Left)
            compare(splitState.valueText, "79%")
            const image = findChild(view, "bookSplitImage")
            fuzzyCompare(line.x + line.width / 2, image.x + image.width * 0.79, 0.01)
        }

        function test_aScreenReaderReadsSetsAndStepsTheLine() {
            const searching = findChild(view, "bookSplitSearching")
            compare(AccessibleNodes.name(searching), "Procurando a dobra do livro")
            CropFixtures.answerGutter(0.375)
            const line = findChild(view, "book-split-line")
            tryVerify(() => line.visible)
            compare(AccessibleNodes.role(line), Accessible.Slider)
            compare(AccessibleNodes.name(line), "Linha de divisão")
            compare(AccessibleNodes.description(line), "38%")
            compare(AccessibleNodes.value(line), { current: 38, minimum: 20, maximum: 80, step: 1 })

            const image = findChild(view, "bookSplitImage")
            const table = [[45, "45%", 0.45], [95, "80%", 0.8], [3.4, "20%", 0.2]]
            for (const [set, text, fraction] of table) {
                verify(AccessibleNodes.setValue(line, set))
                compare(splitState.valueText, text, "set " + set)
                compare(AccessibleNodes.value(line).current, Number.parseInt(text))
                fuzzyCompare(line.x + line.width / 2, image.x + image.width * fraction, 0.01)
            }
            verify(CropFixtures.runAccessibleAction(line, "Increase"))
            compare(splitState.valueText, "21%")
        }

        function test_tabReachesTheLineWithItsRingAndTheArrowsStillMoveIt() {
            CropFixtures.answerGutter(0.5)
            const line = findChild(view, "book-split-line")
            tryVerify(() => line.visible)
            for (let i = 0; i < 6 && !line.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(line.activeFocus)
            verify(line.visualFocus)
            keyClick(Qt.Key_Right)
            compare(splitState.valueText, "51%")
        }

        function test_dragMovesTheLineFromThePressPoint() {
            CropFixtures.answerGutter(0.5)
            const line = findChild(view, "book-split-line")
            tryVerify(() => line.visible)
            const image = findChild(view, "bookSplitImage")
            const drag = findChild(view, "bookSplitDrag")
            mousePress(drag, 24, 20)
            mouseMove(drag, 24 + image.width * 0.1, 20)
            mouseRelease(drag, 24 + image.width * 0.1, 20)
            compare(splitState.valueText, "60%")
        }

        function test_refusedSplitReturnsToReadyAndCancelAnswersFalse() {
            CropFixtures.answerGutter(0.5)
            const split = findChild(view, "bookSplitSplit")
            tryVerify(() => split.enabled)
            mouseClick(split)
            compare(CropFixtures.splitCalls(), 1)
            verify(findChild(view, "loadingScrim").visible)
            verify(!findChild(view, "bookSplitCancel").enabled)
            keyClick(Qt.Key_Escape)
            verify(!view.goBack())
            compare(answers.length, 0)

            CropFixtures.answerSplit(false)
            tryVerify(() => split.enabled)
            verify(!findChild(view, "loadingScrim").visible)
            mouseClick(findChild(view, "bookSplitCancel"))
            compare(answers, [false])
        }

        function test_enterSplitsAndASuccessAnswersTrue() {
            CropFixtures.answerGutter(0.5)
            tryVerify(() => findChild(view, "bookSplitSplit").enabled)
            keyClick(Qt.Key_Return)
            compare(CropFixtures.splitCalls(), 1)
            CropFixtures.answerSplit(true)
            tryVerify(() => answers.length === 1)
            compare(answers, [true])
        }

        function test_cachedRenderingComesFromThePagePictures() {
            const fromFile = findChild(findChild(view, "bookSplitImage"), "fittedImage")
            verify(String(fromFile.source).startsWith("file://"))

            const rendered = CropFixtures.splitState(2000, 1400, CropFixtures.png(500, 350, "page"))
            const cached = createTemporaryObject(viewComponent, root, { splitState: rendered })
            const image = findChild(findChild(cached, "bookSplitImage"), "fittedImage")
            verify(String(image.source).startsWith("image://pages/1_1/"))
            tryCompare(image, "status", Image.Ready)
        }
    }
}
