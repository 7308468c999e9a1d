import QtQuick
import QtTest
import Paginor
import PaginorTest

// The terms of the batch mode: "Li e aceito" waits for the end of the text, stays once
// reached, a tall window counts as read, read only shows "Fechar" alone.
Item {
    id: root
    width: 420
    height: 500

    Component {
        id: pageComponent
        PiedadeTermsPage { width: 420; height: 500 }
    }

    TestCase {
        name: "PiedadeTermsPage"
        when: windowShown

        function openTerms(properties) {
            properties.controller = Navigator.makeController("piedadeTerms", root)
            return createTemporaryObject(pageComponent, root, properties)
        }

        function test_acceptWaitsForTheEnd() {
            const page = openTerms({})
            const text = findChild(page, "piedadeTermsText")
            const accept = findChild(page, "piedadeTermsAccept")
            tryVerify(() => text.contentHeight > text.height)
            wait(50)
            verify(!accept.enabled)
            verify(findChild(page, "piedadeTermsHint").visible)
            compare(findChild(page, "piedadeTermsHint").text, "Role o texto até o fim para aceitar.")
            compare(AccessibleNodes.description(page), "Role o texto até o fim para aceitar.", "read with the screen")
            compare(findChild(findChild(page, "piedadeTermsSection6"), "sectionTitle").text, "7. Base legal")

            const end = text.contentHeight - text.height + text.bottomMargin
            text.contentY = end - 30
            verify(!accept.enabled)
            text.contentY = end - 20
            verify(accept.enabled)
            verify(!findChild(page, "piedadeTermsHint").visible)
            compare(AccessibleNodes.description(page), "")
            text.contentY = -text.topMargin
            verify(accept.enabled, "scrolling back up keeps it")
        }

        function test_aTallWindowCountsAsRead() {
            const page = openTerms({ height: 4000 })
            tryVerify(() => findChild(page, "piedadeTermsAccept").enabled)
        }

        function test_readOnlyShowsFecharAlone() {
            const page = openTerms({ readOnly: true })
            verify(findChild(page, "piedadeTermsClose").visible)
            verify(!findChild(page, "piedadeTermsAccept").visible)
            verify(!findChild(page, "piedadeTermsCancel").visible)
            verify(!findChild(page, "piedadeTermsHint").visible)
            compare(AccessibleNodes.description(page), "")
        }
    }
}
