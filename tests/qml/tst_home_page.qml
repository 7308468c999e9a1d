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
            root.height = 760
            StoreFixtures.clear()
        }

        function openHome() {
            const page = createTemporaryObject(pageComponent, root,
                                               { controller: Navigator.makeController("home", root) })
            tryVerify(() => !App.homeProvider.isLoading && App.homeProvider.level === HomeProvider.Localities)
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
        // then the heading. The list's parts arrive in any order: the rows and "Recentes" with
        // the folder listing, the draft card when the stored draft has been read (often after
        // the rows are laid out), and all of them again on coming back from a level below.
        function test_topLevelStartsAtItsTop() {
            // The smallest window: the list is taller than the screen, so it can lose its top.
            root.height = 480
            StoreFixtures.fileDocuments(3)
            const page = openHome()
            const tree = findChild(page, "homeTree")
            const card = findChild(page, "draftCard")
            const recent = findChild(page, "recentFilesSection")
            const heading = findChild(page, "currentPath")
            function expectAtTop(step, withCard) {
                waitForRendering(tree)
                verify(tree.atYBeginning, step + ": at the top, not " + (tree.contentY - tree.originY) + " below")
                const first = withCard ? card : recent
                verify(topOf(first, tree) >= 0, step + ": the first part starts inside the list")
                if (withCard)
                    verify(topOf(card, tree) < topOf(recent, tree), step)
                verify(topOf(recent, tree) < topOf(heading, tree), step)
            }
            tryVerify(() => recent.visible && tree.count > 0)
            expectAtTop("opened", false)

            StoreFixtures.storeDraft(2)
            tryVerify(() => card.visible)
            expectAtTop("the draft read after the rows", true)

            mouseClick(tree.itemAtIndex(0))
            tryVerify(() => !App.homeProvider.isLoading && App.homeProvider.level === HomeProvider.Departments)
            waitForRendering(tree)
            mouseClick(findChild(page, "backButton"))
            tryVerify(() => !App.homeProvider.isLoading && App.homeProvider.level === HomeProvider.Localities)
            tryVerify(() => card.visible && recent.visible)
            expectAtTop("back from a locality", true)
        }

        // The folder of a house of prayer takes the theme's primary colour, in either theme.
        function test_aHouseFolderTakesThePrimaryColour() {
            StoreFixtures.fileDocuments(1)
            const page = openHome()
            const tree = findChild(page, "homeTree")
            tryVerify(() => tree.count > 0)
            const tile = findChild(tree.itemAtIndex(0), "folderTile")
            compare(findChild(tile, "folderTitle").text, "BR 22-0001")
            const theme = AppTheme.dark
            try {
                for (const dark of [false, true]) {
                    AppTheme.dark = dark
                    compare(tile.accent, AppTheme.colors.primary, dark ? "dark" : "light")
                }
            } finally {
                AppTheme.dark = theme
            }
        }

        // The cards cut long names: each has its whole name as its tooltip and for a screen
        // reader, and its options are named after it. By keys they are one Tab stop: the focus
        // goes to the current card, with the ring, Left, Right and End move it, and Tab goes on
        // to that card's options only.
        function test_recentCardsCarryTheirWholeNames() {
            StoreFixtures.fileDocuments(3)
            const page = openHome()
            const strip = findChild(page, "recentFilesList")
            tryVerify(() => strip.count === 3)
            waitForRendering(strip)
            for (let i = 0; i < strip.count; ++i) {
                const card = strip.itemAtIndex(i)
                const name = card.record.displayName
                verify(name.length > 0)
                compare(card.Accessible.role, Accessible.Button)
                compare(card.Accessible.name, name)
                compare(card.ToolTip.text, name)
                compare(findChild(card, "fileOptionsButton").Accessible.name, "Opções de " + name)
            }
            const first = strip.itemAtIndex(0)
            mouseMove(findChild(first, "recentCardArea"), 30, 110)
            tryVerify(() => first.ToolTip.toolTip.visible && first.ToolTip.toolTip.text === first.record.displayName)
            mouseMove(page, 1, page.height - 1)

            const shown = index => strip.itemAtIndex(index).activeFocus && strip.itemAtIndex(index).visualFocus
            // The screen's arrival puts the focus on its first control, which may be a card:
            // the strip is reached by Tab from elsewhere, as a user reaches it.
            tryVerify(() => page.arrived)
            findChild(page, "searchToggle").forceActiveFocus(Qt.TabFocusReason)
            strip.forceActiveFocus(Qt.TabFocusReason)
            verify(shown(0), "Tab reaches the first card")
            keyClick(Qt.Key_Right)
            verify(shown(1), "Right goes to the next card")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_End)
            verify(shown(2), "End goes to the last card")
            verify(!findChild(strip.itemAtIndex(0), "fileOptionsButton").activeFocusOnTab)
            keyClick(Qt.Key_Tab)
            verify(findChild(strip.itemAtIndex(2), "fileOptionsButton").activeFocus, "Tab goes to its options")
            keyClick(Qt.Key_Backtab)
            verify(shown(2), "Shift+Tab comes back to the card")
            // Left from the options, the strip is entered again on the card, not its options.
            keyClick(Qt.Key_Tab)
            findChild(page, "searchToggle").forceActiveFocus(Qt.TabFocusReason)
            strip.forceActiveFocus(Qt.TabFocusReason)
            verify(shown(2), "Tab into the strip lands on the card")
        }

        // In search mode the field stays at the top, whatever is shown under it.
        function test_searchFieldStaysAtTheTop() {
            const page = openHome()
            mouseClick(findChild(page, "searchToggle"))
            const field = findChild(page, "searchField")
            tryVerify(() => field.visible && field.activeFocus)
            compare(AccessibleNodes.name(field), "Buscar documentos")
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
