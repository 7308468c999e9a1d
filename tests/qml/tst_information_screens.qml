import QtQuick
import QtTest
import Paginor
import "icon_check.js" as IconCheck

// The about screen's version line, and the sections of the terms and the privacy policy.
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
        name: "InformationScreens"
        when: windowShown

        function init() {
            Navigator.attach(stack)
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        function open(file) {
            Navigator.push("qrc:/Paginor/presentation/pages/about/" + file, {})
            tryCompare(stack, "busy", false)
            return stack.currentItem
        }

        function sections(page, name) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name)
                        found.push(child)
                    walk(child)
                }
            }
            walk(page)
            return found
        }

        function test_aboutVersionLine() {
            const page = open("AboutPage.qml")
            const line = findChild(page, "aboutVersion")
            verify(line.height > 0, "the empty line keeps its place")
            // The run's version is set by the host; the test runner sets it before any screen.
            tryCompare(line, "text", "Versão 1.0.0 (1)")
            compare(IconCheck.missingIcons(page, IconFont), [])
        }

        function test_termsHaveElevenNumberedSectionsAndTheFooter() {
            const page = open("TermsPage.qml")
            compare(page.title, "Termos de Uso")
            const found = sections(page, "termsSection")
            compare(found.length, 11)
            for (let i = 0; i < found.length; ++i)
                verify(findChild(found[i], "sectionHeading").text.startsWith((i + 1) + ". "), "section " + (i + 1))
            compare(findChild(found[4], "sectionHeading").text, "5. Limitações de Responsabilidade")
            compare(sections(found[4], "sectionBullet").length, 5)
            verify(findChild(page, "informationFooter"))
            compare(IconCheck.missingIcons(page, IconFont), [])
        }

        function test_privacyStartsWithTheSummaryAndHasTenSections() {
            const page = open("PrivacyPage.qml")
            compare(page.title, "Política de Privacidade")
            verify(findChild(page, "privacySummary"))
            compare(sections(page, "summaryLine").length, 5)
            const found = sections(page, "privacySection")
            compare(found.length, 10)
            compare(findChild(found[1], "sectionHeading").text, "2. Dados que NÃO Coletamos")
            compare(sections(found[1], "sectionBullet").length, 7)
            // Sections 4 and 5 close with their paragraph.
            verify(findChild(found[3], "sectionFooter").visible)
            verify(findChild(found[4], "sectionFooter").visible)
            verify(!findChild(found[5], "sectionFooter").visible)
            verify(findChild(page, "informationFooter"))
            compare(IconCheck.missingIcons(page, IconFont), [])
        }
    }
}
