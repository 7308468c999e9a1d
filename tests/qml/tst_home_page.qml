import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The home screen's ways into a document: "Escanear", the draft card and the merge action;
// where its lists start and where its search field stays.
Item {
    id: root
    width: 640
    height: 760

    Component {
        id: pageComponent
        HomePage { anchors.fill: parent }
    }

    TestCase {
        name: "HomePage"
        when: windowShown

        function cleanup() {
            StoreFixtures.clear()
        }

        function openHome() {
            const page = createTemporaryObject(pageComponent, root, {})
            tryVerify(() => !HomeProvider.isLoading && HomeProvider.level === "localities")
            return page
        }

        function topOf(item, page) {
            return item.mapToItem(page, 0, 0).y
        }

        function test_scanButtonAndActionIcons() {
            const page = openHome()
            const scan = findChild(page, "scanFab")
            verify(scan)
            verify(scan.visible)
            compare(scan.text, "Escanear")
            // No stored draft: no card.
            verify(!findChild(page, "draftCard").visible)
            for (const name of ["document_scanner", "merge", "edit_note"])
                verify(IconFont.hasIcon(name), name)
        }

        // The top level starts at its top, below the title bar: the draft card, "Recentes",
        // then the heading; also on coming back from a level below.
        function test_topLevelStartsAtItsTop() {
            StoreFixtures.fileDocuments(3)
            StoreFixtures.storeDraft(2)
            const page = openHome()
            const tree = findChild(page, "homeTree")
            const card = findChild(page, "draftCard")
            const recent = findChild(page, "recentFilesSection")
            const heading = findChild(page, "currentPath")
            tryVerify(() => card.visible && recent.visible && tree.count > 0)
            for (const step of ["opened", "back from a locality"]) {
                waitForRendering(tree)
                verify(topOf(card, tree) >= 0, step + ": the draft card starts inside the list")
                verify(topOf(card, tree) < topOf(recent, tree), step)
                verify(topOf(recent, tree) < topOf(heading, tree), step)
                if (step === "opened") {
                    mouseClick(tree.itemAtIndex(0))
                    tryVerify(() => !HomeProvider.isLoading && HomeProvider.level === "departments")
                    waitForRendering(tree)
                    mouseClick(findChild(page, "backButton"))
                    tryVerify(() => !HomeProvider.isLoading && HomeProvider.level === "localities")
                    tryVerify(() => card.visible && recent.visible)
                }
            }
        }

        // In search mode the field stays at the top, whatever is shown under it.
        function test_searchFieldStaysAtTheTop() {
            const page = openHome()
            mouseClick(findChild(page, "searchToggle"))
            const field = findChild(page, "searchField")
            tryVerify(() => field.visible && field.activeFocus)
            waitForRendering(page)
            const atTop = topOf(field, page)
            verify(atTop <= page.header.height + 16, "under the title bar: " + atTop)
            keySequence("z")
            keySequence("q")
            const none = findChild(page, "noResults")
            tryVerify(() => none.visible, 3000)
            waitForRendering(page)
            compare(topOf(field, page), atTop)
            // A content search that has found nothing yet: the field and the indicator alone.
            const indicator = findChild(page, "contentSearchIndicator")
            indicator.visible = true
            none.visible = false
            waitForRendering(page)
            compare(topOf(field, page), atTop)
            const gap = topOf(indicator, page) - (atTop + field.height)
            verify(gap >= 0 && gap <= 24, "the indicator sits right under the field: " + gap)
        }
    }
}
