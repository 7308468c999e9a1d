import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The desktop keys of the screen kit: Escape leaves a screen as its back button does (and
// waits while a dialog lies over it), Return and Enter press the button focused from the
// keyboard, and the focus ring shows around it in both themes.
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
        id: buttonsComponent
        Rectangle {
            id: panel
            anchors.fill: parent
            color: AppTheme.colors.background
            property int firstClicks: 0
            property int secondClicks: 0
            property int panelReturns: 0
            property int fieldAccepts: 0
            property bool takesReturn: true
            readonly property Item ring: ring
            // The screen's own Return, as the crop review's "Aplicar".
            Keys.onReturnPressed: event => {
                if (panel.takesReturn)
                    panel.panelReturns++
                else
                    event.accepted = false
            }
            Column {
                x: 40
                y: 40
                spacing: 24
                Button { objectName: "first"; text: "Primeiro"; onClicked: panel.firstClicks++ }
                Button {
                    objectName: "second"
                    text: "Segundo"
                    highlighted: true
                    onClicked: panel.secondClicks++
                }
                CheckBox { objectName: "check"; text: "Marcar" }
                TextField { objectName: "field"; width: 200; onAccepted: panel.fieldAccepts++ }
            }
            // A tool button at the window's side, as in the screens' top bars.
            ToolButton { objectName: "tool"; anchors.right: parent.right; text: "⋮" }
            ButtonReturnKey { window: panel.Window.window }
            FocusRing { id: ring; window: panel.Window.window }
        }
    }

    TestCase {
        name: "ScreenKeys"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            DialogPresenter.attach(root)
        }

        function cleanup() {
            tryCompare(DialogPresenter, "openCount", 0)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
            ScreenFixtures.reset()
            AppTheme.dark = false
        }

        function open(url, properties) {
            Navigator.push("qrc:/Paginor/presentation/pages/" + url, properties)
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function test_escapeLeavesTheScreen_data() {
            return [
                { tag: "about", url: "about/AboutPage.qml", properties: () => ({}) },
                { tag: "terms", url: "about/TermsPage.qml", properties: () => ({}) },
                { tag: "privacy", url: "about/PrivacyPage.qml", properties: () => ({}) },
                { tag: "tips", url: "onboarding/TipsPage.qml", properties: () => ({}) },
                { tag: "settings", url: "settings/SettingsPage.qml", properties: () => ({}) },
                { tag: "piedade terms", url: "settings/PiedadeTermsPage.qml", properties: () => ({ readOnly: true }) },
                { tag: "tutorials", url: "tutorials/TutorialVideosPage.qml", properties: () => ({}) },
                { tag: "tutorial player", url: "tutorials/TutorialPlayerPage.qml",
                  properties: () => ({ chapterNumber: 5, controller: ScreenFixtures.playerPage(5, 0, true) }) },
                { tag: "pdf viewer", url: "document/PdfViewerPage.qml",
                  properties: () => ({ path: SessionFixtures.writePdf(2), fileName: "Ata.pdf" }) },
                { tag: "image viewer", url: "image_viewer/ImageViewerPage.qml",
                  properties: () => ({ path: ScreenFixtures.imageFile(40, 30), title: "Foto" }) }
            ]
        }

        function test_escapeLeavesTheScreen(data) {
            const screen = open(data.url, data.properties())
            verify(screen.objectName !== "start")

            // A dialog over the screen takes Escape for itself; the screen stays.
            DialogPresenter.ask({ title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] })
            tryCompare(DialogPresenter, "openCount", 1)
            keyClick(Qt.Key_Escape)
            tryCompare(DialogPresenter, "openCount", 0)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem, screen)

            keyClick(Qt.Key_Escape)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "start")
            compare(Navigator.depth, 1)
        }

        // Only the top screen answers: Escape on a viewer over the terms leaves the viewer alone.
        function test_escapeLeavesOnlyTheTopScreen() {
            open("about/TermsPage.qml", {})
            const viewer = open("document/PdfViewerPage.qml",
                                { path: SessionFixtures.writePdf(1), fileName: "Ata.pdf" })
            compare(Navigator.depth, 3)
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "busy", false)
            compare(Navigator.depth, 2)
            compare(stack.currentItem.objectName, "termsPage")
        }

        function test_escapeLeavesTheSearchThenTheFolder() {
            const home = open("home/HomePage.qml", {})
            const toggle = findChild(home, "searchToggle")
            tryVerify(() => toggle.enabled && toggle.visible)
            mouseClick(toggle)
            const field = findChild(home, "searchField")
            tryVerify(() => field.visible)
            field.forceActiveFocus()
            keySequence("a")
            keySequence("t")
            keySequence("a")
            tryCompare(field, "text", "ata")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !field.visible)
            verify(findChild(home, "homeTree").visible)
            compare(stack.currentItem, home, "the search closes, home stays")
            // At the top level with no search, Escape has nothing to leave.
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem, home)
        }

        function test_returnPressesTheKeyboardFocusedButton() {
            const panel = createTemporaryObject(buttonsComponent, root)
            const first = findChild(panel, "first")
            const second = findChild(panel, "second")
            const check = findChild(panel, "check")
            const field = findChild(panel, "field")
            first.forceActiveFocus(Qt.TabFocusReason)
            verify(first.visualFocus)
            keyClick(Qt.Key_Return)
            compare(panel.firstClicks, 1)
            keyClick(Qt.Key_Tab)
            verify(second.activeFocus)
            keyClick(Qt.Key_Enter, Qt.KeypadModifier)
            compare(panel.secondClicks, 1)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            verify(check.checked, "a check box toggles as on Space")
            compare(panel.panelReturns, 0, "a pressed button keeps Return from the screen")

            // A button focused by a click shows no ring and leaves Return to the screen.
            mouseClick(first)
            compare(panel.firstClicks, 2)
            verify(first.activeFocus && !first.visualFocus)
            keyClick(Qt.Key_Return)
            compare(panel.firstClicks, 2)
            compare(panel.panelReturns, 1)

            // Ctrl+Return is not a press; a text field keeps its Return.
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(panel.firstClicks, 2)
            field.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(panel.fieldAccepts, 1)
            compare(panel.firstClicks, 2)
        }

        // A screen's first control gets the focus from the program, with no ring: Return
        // keeps the screen's meaning, and presses that control where the screen has none.
        function test_returnPressesAPlacedFocusWhereTheScreenTakesNoReturn() {
            const panel = createTemporaryObject(buttonsComponent, root)
            const first = findChild(panel, "first")
            first.forceActiveFocus(Qt.OtherFocusReason)
            verify(first.activeFocus && !first.visualFocus)
            keyClick(Qt.Key_Return)
            compare(panel.panelReturns, 1)
            compare(panel.firstClicks, 0, "the screen took Return")
            panel.takesReturn = false
            keyClick(Qt.Key_Return)
            compare(panel.firstClicks, 1, "nothing else takes Return: it presses the control")
            const second = findChild(panel, "second")
            mouseClick(second)
            verify(second.activeFocus)
            keyClick(Qt.Key_Return)
            compare(panel.secondClicks, 1, "a button focused by a click is not pressed again")
        }

        // The ring's colour where it passes beside the button, on the screen's background.
        function ringPixel(panel, button) {
            const image = grabImage(panel)
            const corner = button.mapToItem(panel, button.leftInset, button.height / 2)
            return image.pixel(Math.round(corner.x) - 3, Math.round(corner.y))
        }

        function test_theRingFollowsTheKeyboardFocusInBothThemes_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }

        function test_theRingFollowsTheKeyboardFocusInBothThemes(data) {
            AppTheme.dark = data.dark
            const panel = createTemporaryObject(buttonsComponent, root)
            const ring = panel.ring
            const first = findChild(panel, "first")
            const second = findChild(panel, "second")
            verify(!ring.visible)

            first.forceActiveFocus(Qt.TabFocusReason)
            compare(ring.parent, first)
            verify(ring.visible)
            // Around the drawn button, not over it: the insets' touch room stays inside.
            verify(ring.x < first.leftInset && ring.y < first.topInset)
            verify(ring.x + ring.width > first.width - first.rightInset)
            waitForRendering(panel)
            const background = AppTheme.colors.background
            const seen = ringPixel(panel, first)
            verify(!Qt.colorEqual(seen, background), "the ring shows on the " + data.tag + " background")
            verify(Qt.colorEqual(seen, AppTheme.colors.primary), String(seen))

            keyClick(Qt.Key_Tab)
            compare(ring.parent, second)
            waitForRendering(panel)
            verify(Qt.colorEqual(ringPixel(panel, second), AppTheme.colors.primary),
                   "beside a filled button too")

            // A control drawn edge to edge keeps the ring within its bounds: nothing cuts it off.
            const tool = findChild(panel, "tool")
            tool.forceActiveFocus(Qt.TabFocusReason)
            compare(ring.parent, tool)
            verify(ring.x >= 0 && ring.y >= 0)
            verify(ring.x + ring.width <= tool.width && ring.y + ring.height <= tool.height)

            mouseClick(first)
            verify(!ring.visible, "a click shows no ring")
        }
    }
}
