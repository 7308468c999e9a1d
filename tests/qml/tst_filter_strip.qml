import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

Item {
    id: root
    width: 560
    height: 220

    property var chosen: []
    property var boxValues: []

    FilterStrip {
        id: strip
        width: parent.width
        onSelect: (filter) => root.chosen.push(filter)
    }

    TestCase {
        name: "FilterStrip"
        when: windowShown

        readonly property var names: ["original", "enhance", "lighten", "noShadow", "blackWhite", "grayscale"]

        // The ImageFilter value of a filter named as ImageFilter names it.
        function valueOf(name) {
            return FilterChoices.filters.find(choice => choice.name === name).filter
        }

        function init() {
            root.chosen = []
            root.boxValues = []
            strip.previews = null
            strip.selected = valueOf("original")
            strip.enabled = true
            strip.applyToAll = false
            strip.applyToAllAction = null
        }

        function partOf(name, part) {
            return findChild(findChild(strip, "filter-" + name), part)
        }

        function test_threeStatesOfThePreviews() {
            for (const name of names) {
                verify(partOf(name, "filterSpinner").visible, name)
                verify(!partOf(name, "filterIcon").visible, name)
            }
            strip.previews = {}
            for (const name of names) {
                verify(!partOf(name, "filterSpinner").visible, name)
                verify(partOf(name, "filterIcon").visible, name)
                verify(!partOf(name, "filterPicture").visible, name)
            }
            const pictures = {}
            for (const name of names)
                pictures[name] = "qrc:/Paginor/assets/images/logo32.png"
            pictures["grayscale"] = "qrc:/Paginor/missing.png"
            strip.previews = pictures
            for (const name of names.slice(0, 5)) {
                tryVerify(() => partOf(name, "filterPicture").status === Image.Ready, 2000, name)
                verify(partOf(name, "filterPicture").visible, name)
                verify(!partOf(name, "filterIcon").visible, name)
            }
            // An undecodable picture shows the icon.
            tryVerify(() => partOf("grayscale", "filterIcon").visible)
            verify(!partOf("grayscale", "filterPicture").visible)
        }

        // The chosen filter is filled and read as the chosen radio button of the group; the
        // focus leaves the look alone (the window's ring shows it), so the two never match.
        function test_theMarkFollowsSelected() {
            compare(partOf("original", "filter-frame-original").border.width, 3)
            verify(partOf("original", "filterLabel").font.bold)
            compare(partOf("original", "filterLabelFill").color, AppTheme.colors.primary)
            strip.selected = valueOf("lighten")
            compare(partOf("original", "filter-frame-original").border.width, 1)
            compare(partOf("lighten", "filter-frame-lighten").border.width, 3)
            verify(!partOf("original", "filterLabel").font.bold)
            compare(partOf("original", "filterLabelFill").color, Qt.rgba(0, 0, 0, 0))

            const original = findChild(strip, "filter-original")
            const lighten = findChild(strip, "filter-lighten")
            compare(AccessibleNodes.role(lighten), 0x2D, "a radio button")
            compare(AccessibleNodes.states(lighten).checked, true)
            compare(AccessibleNodes.states(lighten).checkable, true)
            compare(AccessibleNodes.states(original).checked, false)

            original.forceActiveFocus(Qt.TabFocusReason)
            verify(original.visualFocus)
            compare(partOf("original", "filter-frame-original").border.width, 1)
            compare(partOf("original", "filter-frame-original").border.color, AppTheme.colors.border)
            compare(partOf("original", "filterLabelFill").color, Qt.rgba(0, 0, 0, 0))
        }

        function test_tapsSpaceAndEnterChooseDisabledIgnores() {
            mouseClick(findChild(strip, "filter-enhance"))
            const item = findChild(strip, "filter-noShadow")
            item.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(root.chosen, [valueOf("enhance"), valueOf("noShadow"), valueOf("noShadow")])

            strip.enabled = false
            mouseClick(findChild(strip, "filter-grayscale"))
            keyClick(Qt.Key_Space)
            compare(root.chosen.length, 3)
            verify(!findChild(strip, "filter-grayscale").enabled)
        }

        function test_blackAndWhiteIsShownAsTyped() {
            const item = findChild(strip, "filter-blackWhite")
            compare(partOf("blackWhite", "filterLabel").text, "P&B")
            compare(item.Accessible.name, "Filtro P&B")
            compare(findChild(strip, "filter-lighten").Accessible.name, "Filtro Clarear")
        }

        // Every label whole on its line, chosen (bold) or not, and the strip keeps its place
        // when the choice moves.
        function test_everyLabelIsShownWhole() {
            const widths = names.map(name => findChild(strip, "filter-" + name).width)
            for (const name of names) {
                strip.selected = valueOf(name)
                for (const other of names) {
                    const label = partOf(other, "filterLabel")
                    verify(!label.truncated, other + " with " + name + " chosen: " + label.text)
                    verify(label.contentWidth <= label.width, other)
                }
                compare(names.map(n => findChild(strip, "filter-" + n).width), widths)
            }
            compare(partOf("noShadow", "filterLabel").text, "Sem sombra")
            compare(partOf("noShadow", "filter-frame-noShadow").width, 72)
        }

        function test_theBoxOnlyWithItsAction() {
            const box = findChild(strip, "applyToAllBox")
            verify(!box.visible)
            strip.applyToAllAction = (value) => root.boxValues.push(value)
            verify(box.visible)
            mouseClick(box)
            compare(root.boxValues, [true])
            strip.applyToAll = true
            mouseClick(box)
            compare(root.boxValues, [true, false])
            strip.applyToAll = false
            verify(!box.checked)

            strip.enabled = false
            mouseClick(box)
            compare(root.boxValues.length, 2)
        }
    }
}
