import QtQuick
import QtTest
import Paginor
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

    TestCase {
        name: "SettingsPage"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function openSettings() {
            Navigator.push("qrc:/Paginor/presentation/pages/settings/SettingsPage.qml", {})
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function test_declinedTermsLeaveThePiedadeSwitchOff() {
            verify(!AppProvider.piedadeEnabled)
            const page = openSettings()
            const row = findChild(page, "piedadeSwitch")
            const control = findChild(row, "switch")
            verify(!control.checked)
            mouseClick(control)
            tryCompare(stack, "busy", false)
            compare(Navigator.depth, 3)
            compare(stack.currentItem.objectName, "piedadeTermsPage")
            verify(!control.checked, "the switch shows the stored state while the terms are open")
            Navigator.pop(false)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem, page)
            wait(50)
            verify(!control.checked)
            verify(!AppProvider.piedadeEnabled)
            verify(!page.controller.acceptingTerms)
        }

        function test_prefixFieldFiltersAndHintFollows() {
            const page = openSettings()
            const field = findChild(page, "prefixField")
            const original = AppProvider.filePrefix
            tryCompare(field, "text", original)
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
            tryCompare(AppProvider, "filePrefix", "ABC")
            // The stored prefix goes back to what the other screens' tests expect.
            field.selectAll()
            for (const letter of original.toLowerCase())
                keySequence(letter)
            tryCompare(AppProvider, "filePrefix", original)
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
