import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// The split dialog's body: it follows the typed input on every keystroke, keeps each mode's
// text, enables "Dividir" only with groups and answers the groups with the delete box.
Item {
    id: root
    width: 480
    height: 520

    Component {
        id: dialogComponent
        SplitPdfDialog { width: root.width }
    }
    SignalSpy { id: answers; signalName: "answered" }

    TestCase {
        name: "SplitPdfDialog"
        when: windowShown

        function open(pageCount, legacy) {
            const dialog = createTemporaryObject(dialogComponent, root, { pageCount: pageCount, legacy: legacy })
            answers.target = dialog
            answers.clear()
            waitForRendering(dialog)
            return dialog
        }

        function typeInto(input, text) {
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function text(dialog, name) {
            const label = findChild(dialog, name)
            return label.visible ? label.text : ""
        }

        function test_everyNFollowsTheCount() {
            const dialog = open(10, false)
            compare(text(dialog, "splitPageCount"), "10 páginas, sem contar a capa.")
            compare(text(dialog, "splitSummary"), "Serão criados 10 arquivos")
            const split = findChild(dialog, "dialogButton1")
            verify(split.enabled)

            const field = findChild(dialog, "splitCountField")
            typeInto(field, "3")
            compare(text(dialog, "splitSummary"), "Serão criados 4 arquivos")
            typeInto(field, "1a0")
            compare(field.text, "10", "letters are dropped as they are typed")
            compare(text(dialog, "splitSummary"), "Será criado 1 arquivo")
            for (const bad of ["0", "11", ""]) {
                typeInto(field, bad)
                compare(text(dialog, "splitError"), "Informe um número de 1 a 10.", bad)
                compare(text(dialog, "splitSummary"), "", bad)
                verify(!split.enabled, bad)
            }
        }

        function test_rangesHideTheErrorWhileEmptyAndEachModeKeepsItsText() {
            const dialog = open(10, false)
            typeInto(findChild(dialog, "splitCountField"), "4")
            mouseClick(findChild(dialog, "segment_ranges"))
            const ranges = findChild(dialog, "splitRangesField")
            verify(ranges !== null)
            compare(ranges.text, "")
            compare(text(dialog, "splitError"), "")
            verify(!findChild(dialog, "dialogButton1").enabled)

            typeInto(ranges, "6-4")
            compare(text(dialog, "splitError"), "Faixa invertida: 6-4.")
            typeInto(ranges, "1-3, 4-6")
            compare(text(dialog, "splitError"), "")
            compare(text(dialog, "splitSummary"), "Serão criados 2 arquivos")

            mouseClick(findChild(dialog, "segment_everyN"))
            compare(findChild(dialog, "splitCountField").text, "4")
            compare(text(dialog, "splitSummary"), "Serão criados 3 arquivos")
            mouseClick(findChild(dialog, "segment_ranges"))
            compare(findChild(dialog, "splitRangesField").text, "1-3, 4-6")
        }

        function test_splitAnswersTheGroupsAndTheDeleteBox() {
            const dialog = open(5, false)
            typeInto(findChild(dialog, "splitCountField"), "2")
            mouseClick(findChild(dialog, "splitDeleteOriginal"))
            mouseClick(findChild(dialog, "dialogButton1"))
            compare(answers.count, 1)
            const answer = answers.signalArguments[0][0]
            compare(answer.deleteOriginal, true)
            compare(JSON.stringify(answer.groups), "[[0,1],[2,3],[4]]")
        }

        function test_cancelAnswersNothing() {
            const dialog = open(5, false)
            mouseClick(findChild(dialog, "dialogButton0"))
            compare(answers.count, 1)
            compare(answers.signalArguments[0][0], undefined)
        }

        function test_onlyALegacyPdfWarnsUnderTheDeleteBox() {
            compare(findChild(open(1, true), "splitLegacyWarning").visible, true)
            const current = open(1, false)
            compare(findChild(current, "splitLegacyWarning").visible, false)
            compare(text(current, "splitPageCount"), "1 página, sem contar a capa.")
        }
    }
}
