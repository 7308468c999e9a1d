import QtQuick
import QtTest
import Paginor
import PaginorTest
import "icon_check.js" as IconCheck

// The settings screen over the run's settings: the Piedade switch keeps showing the stored
// state when its terms are declined, the prefix field filters what is typed, and the
// storage figures arrive.
Item {
    id: root
    width: 700
    height: 900

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    SignalSpy { id: flips; signalName: "checkedChanged" }

    TestCase {
        name: "SettingsPage"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function cleanup() {
            root.width = 700
            root.height = 900
            StoreFixtures.setPiedadeEnabled(false)
        }

        function openSettings() {
            Navigator.push("qrc:/Paginor/presentation/pages/settings/SettingsPage.qml", {})
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function test_declinedTermsLeaveThePiedadeSwitchOff() {
            verify(!App.appProvider.piedadeEnabled)
            const page = openSettings()
            const row = findChild(page, "piedadeSwitch")
            const control = findChild(row, "switch")
            verify(!control.checked)
            // Read as a check box that says the terms open; asking flips nothing to and fro.
            compare(AccessibleNodes.role(control), 0x2C, "a check box")
            compare(AccessibleNodes.states(control).checkable, true)
            compare(AccessibleNodes.description(control), page.controller.piedadeSwitchHint)
            verify(page.controller.piedadeSwitchHint !== "")
            flips.clear()
            flips.target = control
            for (const byKey of [false, true]) {
                if (byKey) {
                    control.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(control)
                }
                tryCompare(stack, "busy", false)
                compare(Navigator.depth, 3)
                compare(stack.currentItem.objectName, "piedadeTermsPage")
                verify(!control.checked, "the switch shows the stored state while the terms are open")
                Navigator.pop(false)
                tryCompare(stack, "busy", false)
                compare(stack.currentItem, page)
                wait(50)
                verify(!control.checked)
                verify(!App.appProvider.piedadeEnabled)
                verify(!page.controller.acceptingTerms)
            }
            compare(flips.count, 0)
            flips.target = null
        }

        // The tabs read as page tabs that say which one is shown.
        function test_theShownTabIsSelected() {
            const page = openSettings()
            const tabs = ["Geral", "Armazenamento", "Sobre"].map(label => findChild(page, "tab_" + label))
            const selected = () => tabs.map(tab => AccessibleNodes.states(tab).selected)
            compare(AccessibleNodes.role(tabs[0]), 0x25, "a page tab")
            compare(selected(), [true, false, false])
            mouseClick(tabs[1])
            compare(page.currentTab, 1)
            compare(selected(), [false, true, false])
            // The arrows show the tab beside and take the focus there; past the ends, nothing.
            tabs[1].forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            compare(page.currentTab, 2)
            verify(tabs[2].activeFocus)
            keyClick(Qt.Key_Right)
            compare(page.currentTab, 2)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            compare(page.currentTab, 0)
            verify(tabs[0].activeFocus)
            compare(selected(), [true, false, false])
        }

        // The screen starts on its first setting, inside the screen a screen reader names; the
        // tabs are one stop of the Tab chain, the shown one, from the content and back.
        function test_arrivalOnTheFirstSettingAndTheTabsOneStop() {
            const page = openSettings()
            const first = findChild(findChild(page, "darkModeSwitch"), "switch")
            tryVerify(() => first.activeFocus, 3000, "the first setting has the focus")
            const tabs = ["Geral", "Armazenamento", "Sobre"].map(label => findChild(page, "tab_" + label))
            keyClick(Qt.Key_Backtab)
            verify(tabs[0].activeFocus)
            keyClick(Qt.Key_Right)
            verify(tabs[1].activeFocus)
            keyClick(Qt.Key_Tab)
            verify(!tabs.some(tab => tab.activeFocus), "the next tab is no stop of its own")
            keyClick(Qt.Key_Backtab)
            verify(tabs[1].activeFocus, "back on the shown tab")
        }

        // The prefix row holds its two lines and its field, clear of the row below, whatever
        // width the screen was first laid out at and after the window changes.
        function test_prefixRowKeepsItsLinesAndFieldInside_data() {
            return [{ tag: "narrow first", width: 320 }, { tag: "wide first", width: 1200 }]
        }
        function test_prefixRowKeepsItsLinesAndFieldInside(data) {
            root.width = data.width
            const page = openSettings()
            tryCompare(findChild(page, "prefixField"), "text", App.appProvider.filePrefix)
            for (const width of [data.width, 700, 320, 1200]) {
                root.width = width
                waitForRendering(page)
                const row = findChild(page, "prefixRow")
                const box = item => item.mapToItem(page, 0, 0, item.width, item.height)
                const rowBox = box(row)
                const nextTop = box(findChild(page, "naturalNameSwitch")).y
                verify(rowBox.y + rowBox.height <= nextTop + 0.5, "the row ends above the next at " + width)
                for (const name of ["prefixHint", "prefixField"]) {
                    const part = box(findChild(page, name))
                    verify(part.y >= rowBox.y - 0.5 && part.y + part.height <= rowBox.y + rowBox.height + 0.5,
                           name + " inside its row at " + width)
                }
                verify(!findChild(page, "prefixHint").truncated)
            }
        }

        function test_prefixFieldFiltersAndHintFollows() {
            const page = openSettings()
            const field = findChild(page, "prefixField")
            const original = App.appProvider.filePrefix
            tryCompare(field, "text", original)
            compare(AccessibleNodes.name(field), "Prefixo da Casa de Oração")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            compare(findChild(page, "prefixHint").text, "Ex:  00-0000")
            const example = findChild(findChild(page, "naturalNameSwitch"), "switchSubtitle")
            verify(example.text.startsWith("BR 00-0000 "))
            keySequence("a")
            keySequence("b")
            keySequence("1")
            keySequence("c")
            compare(field.text, "ABC")
            compare(findChild(page, "prefixHint").text, "Ex: ABC 00-0000")
            verify(example.text.startsWith("ABC 00-0000 "))
            tryCompare(App.appProvider, "filePrefix", "ABC")
            // The stored prefix goes back to what the other screens' tests expect.
            field.selectAll()
            for (const letter of original.toLowerCase())
                keySequence(letter)
            tryCompare(App.appProvider, "filePrefix", original)
        }

        function test_naturalNameExampleFollowsItsSwitch() {
            const page = openSettings()
            const field = findChild(page, "prefixField")
            tryCompare(field, "text", App.appProvider.filePrefix)
            const row = findChild(page, "naturalNameSwitch")
            const example = findChild(row, "switchSubtitle")
            const prefix = field.text !== "" ? field.text : "BR"
            const expected = natural => prefix + (natural ? " 00-0000 Tesouraria Balancete Março 2026.pdf"
                                                          : " 00-0000 TESOURARIA BALANCETE MARCO 2026.pdf")
            const natural = App.appProvider.naturalFileName
            compare(example.text, expected(natural))
            for (const wanted of [!natural, natural]) {
                mouseClick(findChild(row, "switch"))
                tryCompare(App.appProvider, "naturalFileName", wanted)
                compare(example.text, expected(wanted))
            }
        }

        // Every text drawn in the "Geral" tab, in the tab's content coordinates.
        function drawnTexts(tab) {
            const found = []
            function walk(node) {
                if (!node.visible)
                    return
                if (node.lineCount !== undefined && node.text !== "" && node.width > 0 && node.height > 0) {
                    const at = node.mapToItem(tab.contentItem, 0, 0)
                    found.push({ text: node.text, x: at.x, y: at.y, w: node.width, h: node.height })
                }
                for (let i = 0; i < node.children.length; ++i)
                    walk(node.children[i])
            }
            walk(tab.contentItem)
            return found
        }

        function test_rowsNeverOverlap_data() {
            return [
                { tag: "smallest window", width: 640, height: 480 },
                { tag: "800 x 600", width: 800, height: 600 },
                { tag: "large window", width: 1280, height: 900 },
            ]
        }

        // With every row of the tab shown and the longest prefix, no two texts share pixels.
        function test_rowsNeverOverlap(data) {
            root.width = data.width
            root.height = data.height
            StoreFixtures.setPiedadeEnabled(true)
            const page = openSettings()
            const field = findChild(page, "prefixField")
            tryCompare(field, "text", App.appProvider.filePrefix)
            field.text = "ABCDE"
            verify(findChild(page, "piedadeCoverSwitch").visible)
            const tab = findChild(page, "generalTab")
            waitForRendering(tab)
            const texts = drawnTexts(tab)
            verify(texts.length > 20)
            for (let i = 0; i < texts.length; ++i) {
                for (let j = i + 1; j < texts.length; ++j) {
                    const a = texts[i], b = texts[j]
                    const apart = a.x + a.w <= b.x + 0.5 || b.x + b.w <= a.x + 0.5
                               || a.y + a.h <= b.y + 0.5 || b.y + b.h <= a.y + 0.5
                    verify(apart, "\"" + a.text + "\" overlaps \"" + b.text + "\"")
                }
            }
        }

        // Hiding "Incluir capa" leaves the rows above where they were, also at the list's end,
        // so the pointer stays over what it was on.
        function test_choosingJpegLeavesTheListInPlace() {
            root.width = 800
            root.height = 600
            StoreFixtures.setPiedadeEnabled(true)
            const page = openSettings()
            const tab = findChild(page, "generalTab")
            const format = findChild(page, "piedadeFormat")
            const jpeg = findChild(format, "segment_jpeg")
            tryVerify(() => tab.contentHeight > tab.height)
            tab.contentY = tab.contentHeight - tab.height
            waitForRendering(tab)
            const before = jpeg.mapToItem(root, 0, 0).y
            mouseClick(jpeg)
            tryCompare(App.appProvider, "piedadeFormat", "jpeg")
            tryVerify(() => !findChild(page, "piedadeCoverSwitch").visible)
            waitForRendering(tab)
            compare(jpeg.mapToItem(root, 0, 0).y, before)
        }

        function test_storageFiguresArrive() {
            const page = openSettings()
            const usage = findChild(findChild(page, "storageUsage"), "linkSubtitle")
            tryVerify(() => usage.text.startsWith("PDFs: "), 5000)
            const clear = findChild(page, "clearCache")
            compare(clear.enabled, page.controller.canClearCache)
            compare(findChild(findChild(page, "versionRow"), "linkSubtitle").text, "1.0.0 (1)")
            for (let tab = 0; tab < 3; ++tab) {
                findChild(page, "settingsTabs").currentIndex = tab
                compare(IconCheck.missingIcons(page, IconFont), [], "tab " + tab)
            }
        }
    }
}
