import QtQuick
import QtTest
import Paginor
import "icon_check.js" as IconCheck

// The introduction on a first run and as a replay, and the tips with their counter.
Item {
    id: root
    width: 700
    height: 700

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    TestCase {
        name: "OnboardingScreens"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function open(file, properties) {
            Navigator.push("qrc:/Paginor/presentation/pages/onboarding/" + file, properties || {})
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function shown(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            return item.visible
        }

        function test_firstRunButtonsPerPageAndSkip() {
            const page = open("OnboardingPage.qml", { replay: false })
            compare(page.objectName, "onboardingPage")
            verify(!page.header.visible, "a first run has no title bar")
            compare(page.currentPage, 0)
            verify(!findChild(page, "onboardingPrevious").enabled)
            verify(shown(page, "onboardingSkip"))
            verify(shown(page, "onboardingNext"))
            verify(!shown(page, "onboardingStart"))

            compare(IconCheck.missingIcons(page, IconFont), [])
            mouseClick(findChild(page, "onboardingNext"))
            tryCompare(page, "currentPage", 1, 1000)
            compare(IconCheck.missingIcons(page, IconFont), [])
            verify(findChild(page, "onboardingPrevious").enabled)
            verify(!shown(page, "onboardingSkip"))
            verify(shown(page, "onboardingNext"))

            mouseClick(findChild(page, "onboardingPrevious"))
            tryCompare(page, "currentPage", 0, 1000)

            // "Pular" lands on the quick setup page, not on home.
            mouseClick(findChild(page, "onboardingSkip"))
            tryCompare(page, "currentPage", 4, 1500)
            compare(stack.currentItem, page)
            verify(shown(page, "onboardingStart"))
            compare(findChild(page, "onboardingStart").text, "Começar a usar")
            verify(!shown(page, "onboardingNext"))
            verify(!shown(page, "onboardingClose"))
        }

        // By keys: the screen starts on "Próximo", and a button that hides as the pages move
        // ("Pular", "Próximo" on the last page) hands the focus to the one that now leads.
        function test_theFocusStaysOnTheWayByKeys() {
            const page = open("OnboardingPage.qml", { replay: false })
            const next = findChild(page, "onboardingNext")
            tryVerify(() => next.activeFocus, 2000, "arrives on Próximo")
            compare(page.summary.indexOf("1 de 5. Bem-vindo ao Paginor"), 0)
            const skip = findChild(page, "onboardingSkip")
            skip.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(page, "currentPage", 4, 1500)
            const start = findChild(page, "onboardingStart")
            tryVerify(() => start.activeFocus && start.visualFocus, 1000, "Começar a usar takes the focus")
            compare(page.summary.indexOf("5 de 5. Configuração Rápida"), 0)
            // "Começar a usar" has just shown: until the row lays it out (the next frame), it
            // lies at the row's start, over "Anterior", and a click there would start the program.
            const previous = findChild(page, "onboardingPrevious")
            tryVerify(() => start.x >= previous.x + previous.width, 1000, "the row laid out")
            mouseClick(previous)
            tryCompare(page, "currentPage", 3, 1000)
            next.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(page, "currentPage", 4, 1000)
            tryVerify(() => start.activeFocus, 1000, "from Próximo on the last step too")
        }

        function test_replayHasItsBarAndEndsWithFechar() {
            const page = open("OnboardingPage.qml", { replay: true })
            verify(page.header.visible)
            compare(findChild(page.header, "barTitle").text, "Tutorial")
            compare(page.bar.backText, "Fechar")
            verify(findChild(page.header, "onboardingHome").visible)
            verify(!shown(page, "onboardingSkip"))
            verify(shown(page, "onboardingNext"))
            for (let i = 1; i <= 4; ++i) {
                mouseClick(findChild(page, "onboardingNext"))
                tryCompare(page, "currentPage", i, 1000)
            }
            verify(shown(page, "onboardingClose"))
            verify(!shown(page, "onboardingStart"))
            compare(IconCheck.missingIcons(page, IconFont), [])
            mouseClick(findChild(page, "onboardingClose"))
            tryCompare(stack, "busy", false)
            compare(Navigator.depth, 1)
        }

        function test_replayHomeButtonReturnsToTheFirstScreen() {
            const first = stack.currentItem
            const page = open("OnboardingPage.qml", { replay: true })
            mouseClick(findChild(page.header, "onboardingHome"))
            tryCompare(stack, "busy", false)
            compare(Navigator.depth, 1)
            compare(stack.currentItem, first, "the screen it was opened from, not a new one")
        }

        function test_quickSetupExampleNames() {
            const page = open("OnboardingPage.qml", { replay: true })
            page.controller.setNaturalFileName(false)
            const prefix = App.appProvider.filePrefix === "" ? "BR" : App.appProvider.filePrefix
            for (let i = 1; i <= 4; ++i) {
                mouseClick(findChild(page, "onboardingNext"))
                tryCompare(page, "currentPage", i, 1000)
            }
            const natural = findChild(page, "setupNaturalName")
            verify(natural)
            tryCompare(findChild(natural, "switchSubtitle"), "text", prefix + " 00-0000 TESOURARIA BALANCETE MARCO 2026.pdf")
            mouseClick(findChild(natural, "switch"))
            tryCompare(findChild(natural, "switchSubtitle"), "text", prefix + " 00-0000 Tesouraria Balancete Março 2026.pdf")
            verify(findChild(natural, "switch").checked)
            page.controller.setNaturalFileName(false)
            tryCompare(findChild(natural, "switch"), "checked", false)
        }

        function test_tipsCounterAndEntendi() {
            const page = open("TipsPage.qml")
            compare(page.objectName, "tipsPage")
            const counter = findChild(page, "tipsCounter")
            compare(counter.text, "1 / 8")
            verify(!findChild(page, "tipsPrevious").enabled)
            for (let i = 2; i <= 8; ++i) {
                compare(IconCheck.missingIcons(page, IconFont), [], "tip " + (i - 1))
                mouseClick(findChild(page, "tipsNext"))
                tryCompare(counter, "text", i + " / 8", 1000)
            }
            verify(!shown(page, "tipsNext"))
            verify(shown(page, "tipsDone"))
            compare(findChild(page, "tipsDone").text, "Entendi")
            mouseClick(findChild(page, "tipsDone"))
            tryCompare(stack, "busy", false)
            compare(Navigator.depth, 1)
        }
    }
}
