import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

Item {
    id: root
    width: 420
    height: 760

    Component {
        id: pageComponent
        DocumentPagesPage { anchors.fill: parent }
    }
    Component {
        id: tileComponent
        PageThumbnail {
            width: 180
            height: 240
            index: 2
            pageId: "p3"
            thumbnailSource: ""
            pageWidth: 800
            pageHeight: 800
            quality: 100
            sizeText: "1.5 MB"
        }
    }
    Component {
        id: ringComponent
        FocusRing { window: root.Window.window }
    }
    Component {
        id: toolbarComponent
        SelectionToolbar {
            width: 420
            rotateAction: () => {}
            filterAction: () => {}
            extractAction: () => {}
            deleteAction: () => {}
        }
    }
    Component {
        id: stripComponent
        SizeStrip { width: 400; text: "3 página(s) • ~9.9 MB"; partsCount: 2; canReduce: true }
    }

    SignalSpy { id: spy }

    TestCase {
        name: "DocumentPagesPage"
        when: windowShown

        function cleanup() {
            tryCompare(DialogPresenter, "openCount", 0)
            SessionFixtures.clear()
            AppTheme.dark = false
        }

        function openPage() {
            return createTemporaryObject(pageComponent, root,
                                         { controller: Navigator.makeController("documentPages", root) })
        }

        function visibleTiles(toolbar) {
            const names = []
            for (const name of ["rotateAction", "filterAction", "splitAction", "extractAction", "deleteAction"]) {
                const tile = findChild(toolbar, name)
                if (tile.visible)
                    names.push(name)
            }
            return names
        }

        function test_tileBadges() {
            const data = [
                { tag: "square full quality", w: 800, h: 800, quality: 100, orientation: "Retrato", ratio: 3 / 4, orange: false },
                { tag: "landscape compressed", w: 1200, h: 800, quality: 95, orientation: "Paisagem", ratio: 4 / 3, orange: true },
            ]
            for (const d of data) {
                const tile = createTemporaryObject(tileComponent, root, { pageWidth: d.w, pageHeight: d.h, quality: d.quality })
                compare(findChild(tile, "orientationText").text, d.orientation, d.tag)
                const box = findChild(tile, "pictureBox")
                fuzzyCompare(box.width / box.height, d.ratio, 0.01, d.tag)
                compare(findChild(tile, "qualityBadge").color, d.orange ? Qt.color("#C2410C") : Qt.rgba(0, 0, 0, 0.55), d.tag)
                compare(findChild(tile, "qualityBadge").children[0].text, d.quality + "%")
                compare(findChild(tile, "sizeBadge").children[0].text, "1.5 MB")
                compare(findChild(tile, "pageNumber").children[0].text, "3")
                compare(tile.Accessible.name, "Página 3")
                compare(findChild(tile, "pageOptions").Accessible.name, "Opções da página 3")
            }
        }

        // The focus ring on a tile follows its card's rounded corners: beside a corner, outside
        // the card's curve, the picture is as without the ring; along the top edge the ring
        // stands out. On a selected tile, outlined in the ring's colour, the ring goes inside.
        function test_theFocusRingFollowsTheTilesRoundedCard_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }
        function test_theFocusRingFollowsTheTilesRoundedCard(data) {
            AppTheme.dark = data.dark
            const ring = createTemporaryObject(ringComponent, root)
            const tile = createTemporaryObject(tileComponent, root, { x: 20, y: 20 })
            waitForRendering(tile)
            const plain = grabImage(root)
            tile.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(ring, "target", tile)
            compare(ring.radius, tile.radius)
            waitForRendering(tile)
            const ringed = grabImage(root)
            const corner = tile.mapToItem(root, 2.5, 2.5)
            compare(ringed.pixel(corner.x, corner.y), plain.pixel(corner.x, corner.y), "beside the corner")
            const edge = tile.mapToItem(root, tile.width / 2, 1)
            verify(AppTheme.contrastRatio(ringed.pixel(edge.x, edge.y), plain.pixel(edge.x, edge.y)) >= 3,
                   "on the top edge")

            tile.selectionMode = true
            tile.selected = true
            const inside = ring.gap + tile.border.width
            tryCompare(ring, "x", inside)
            compare(ring.radius, tile.radius - inside)
        }

        function test_selectionModeSwapsBadgeForMark() {
            const tile = createTemporaryObject(tileComponent, root, {})
            const options = findChild(tile, "pageOptions")
            verify(options.visible)
            verify(options.width >= 48 && options.height >= 48)
            compare(tile.Accessible.role, Accessible.Button)
            // Selectable, not yet selected: a check box not checked, which Qt 6.4 reports
            // checkable by its role.
            tile.selectionMode = true
            compare(tile.Accessible.role, Accessible.CheckBox)
            verify(!tile.Accessible.checked)
            tile.selected = true
            verify(!options.visible)
            verify(!findChild(tile, "orientationBadge").visible)
            verify(findChild(tile, "selectionMark").visible)
            verify(tile.Accessible.checked)
            tile.selectionMode = false
            compare(tile.Accessible.role, Accessible.Button)
        }

        function test_toolbarTiles() {
            const toolbar = createTemporaryObject(toolbarComponent, root, {})
            compare(visibleTiles(toolbar), ["rotateAction", "filterAction", "extractAction", "deleteAction"])
            toolbar.splitAction = () => {}
            compare(visibleTiles(toolbar).length, 5)
            verify(findChild(toolbar, "deleteAction").enabled)
            toolbar.actionsEnabled = false
            for (const name of visibleTiles(toolbar))
                verify(!findChild(toolbar, name).enabled, name)
        }

        function test_stripWarningColour() {
            const data = [{ dark: false, colour: "#9A3412" }, { dark: true, colour: "#FDBA74" }]
            for (const d of data) {
                AppTheme.dark = d.dark
                const strip = createTemporaryObject(stripComponent, root, { warning: true })
                compare(findChild(strip, "sizeText").color, Qt.color(d.colour))
                verify(findChild(strip, "partsChip").visible)
                compare(findChild(strip, "partsChip").children[0].text, "2 arquivos")
            }
        }

        function test_aPdfImportShowsItsProgressAndCanBeCancelled() {
            compare(SessionFixtures.addPhotos(2), 2)
            const page = openPage()
            tryCompare(findChild(page, "pageGrid"), "count", 2)
            SessionFixtures.startPdfImport(SessionFixtures.writePdf(60))
            const message = findChild(page, "loadingMessage")
            tryVerify(() => message.text.startsWith("Lendo o PDF (página ") && message.text.endsWith(" de 60)"))
            verify(findChild(page, "loadingScrim").visible)
            const cancel = findChild(page, "cancelImportButton")
            verify(cancel)
            verify(cancel.enabled)
            mouseClick(cancel)
            tryVerify(() => !findChild(page, "loadingScrim").visible, 20000)
            compare(App.documentProvider.pageCount, 2)
            compare(App.documentProvider.uiError, undefined)
            verify(!findChild(page, "cancelImportButton"))
        }

        function test_gridSelectionAndKeys() {
            compare(SessionFixtures.addPhotos(3), 3)
            const page = openPage()
            const grid = findChild(page, "pageGrid")
            tryCompare(grid, "count", 3)
            compare(findChild(page, "sizeText").text.indexOf("3 página(s) • ~"), 0)
            verify(findChild(page, "reduceButton").visible)
            verify(!findChild(page, "selectionToolbar").visible)

            page.controller.reorder(1, 1)
            verify(page.selecting)
            verify(findChild(page, "selectionToolbar").visible)
            verify(findChild(page, "selectionAppBar").visible)

            keySequence(StandardKey.SelectAll)
            compare(page.controller.selection.count, 3)
            keyClick(Qt.Key_Escape)
            verify(!page.selecting)
            verify(findChild(page, "pagesAppBar").visible)
        }

        // The grid is one Tab stop whatever order its tiles were made in: the focus goes to
        // its current tile, with the ring, and the arrows move across and down its two
        // columns; Tab goes on to that tile's options only, Shift+Tab back to the tile, and the
        // menu key asks for its options.
        function test_theGridIsOneTabStopWithTheArrowsInside() {
            compare(SessionFixtures.addPhotos(5), 5)
            const page = openPage()
            const grid = findChild(page, "pageGrid")
            tryCompare(grid, "count", 5)
            waitForRendering(grid)
            const tileAt = index => findChild(grid.itemAtIndex(index), "pageThumbnail")
            const shown = index => tileAt(index).activeFocus && tileAt(index).visualFocus
            grid.forceActiveFocus(Qt.TabFocusReason)
            verify(shown(0), "Tab reaches the first tile")
            keyClick(Qt.Key_Right)
            verify(shown(1), "Right goes to the tile beside")
            keyClick(Qt.Key_Down)
            compare(grid.currentIndex, 3)
            verify(shown(3), "Down goes a line down")
            for (const index of [0, 1, 2, 4])
                verify(!findChild(tileAt(index), "pageOptions").activeFocusOnTab, "tile " + index)
            keyClick(Qt.Key_Tab)
            verify(findChild(tileAt(3), "pageOptions").activeFocus, "Tab goes to the tile's options")
            keyClick(Qt.Key_Backtab)
            verify(shown(3), "Shift+Tab comes back to the tile")

            spy.signalName = "pageOptionsAsked"
            spy.target = grid
            spy.clear()
            keyClick(Qt.Key_Menu)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], tileAt(3).pageId)
            tryVerify(() => DialogPresenter.openCount === 1)
            keyClick(Qt.Key_Escape)
        }

        function test_deleteAndUndoKeysAreInertUnderADialog() {
            compare(SessionFixtures.addPhotos(3), 3)
            const page = openPage()
            tryCompare(findChild(page, "pageGrid"), "count", 3)
            tryVerify(() => !page.controller.busy, 5000)
            page.controller.holdPage(page.controller.pageIds[0])
            keyClick(Qt.Key_Delete)
            tryCompare(page.document, "pageCount", 2)
            verify(!page.selecting)
            keySequence("Ctrl+Z")
            tryCompare(page.document, "pageCount", 3)
            tryVerify(() => page.document.canRedo)
            keySequence("Ctrl+Shift+Z")
            tryCompare(page.document, "pageCount", 2)
            // Ctrl+Y redoes as well.
            keySequence("Ctrl+Z")
            tryCompare(page.document, "pageCount", 3)
            tryVerify(() => page.document.canRedo)
            keySequence("Ctrl+Y")
            tryCompare(page.document, "pageCount", 2)

            DialogPresenter.attach(root)
            DialogPresenter.ask({ title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] })
            tryCompare(DialogPresenter, "openCount", 1)
            keySequence("Ctrl+Z")
            keySequence(StandardKey.SelectAll)
            compare(page.document.pageCount, 2)
            verify(!page.selecting)
            keyClick(Qt.Key_Escape)
            tryCompare(DialogPresenter, "openCount", 0)
            verify(page.document.canUndo)
        }

        function test_dropLandsOnTheNearestCell() {
            compare(SessionFixtures.addPhotos(4), 4)
            const page = openPage()
            const grid = findChild(page, "pageGrid")
            tryCompare(grid, "count", 4)
            const w = grid.cellWidth
            const h = grid.cellHeight
            const data = [
                { tag: "inside the third tile", x: w * 0.5, y: h * 1.5, index: 2 },
                { tag: "left of the first column", x: -10, y: h * 0.5, index: 0 },
                { tag: "right of the grid", x: w * 3, y: h * 0.5, index: 1 },
                { tag: "below the last row, left", x: w * 0.5, y: h * 6, index: 2 },
                { tag: "below the last row, right", x: w * 1.5, y: h * 6, index: 3 },
            ]
            for (const d of data)
                compare(grid.dropIndexAt(d.x, d.y), d.index, d.tag)
        }

        // A long press lifts a copy; the rows stay put until the drop reorders the document.
        function test_dragTheFirstTileOntoTheThird() {
            compare(SessionFixtures.addPhotos(4), 4)
            const page = openPage()
            const grid = findChild(page, "pageGrid")
            tryCompare(grid, "count", 4)
            tryVerify(() => !page.controller.busy, 5000)
            const ids = page.controller.pageIds.slice()
            tryVerify(() => grid.itemAtIndex(2) !== null, 3000, "grid height " + grid.height)
            const first = grid.itemAtIndex(0)
            const third = grid.itemAtIndex(2)
            mousePress(first, first.width / 2, first.height / 2)
            tryCompare(grid, "dragFrom", 0, 3000)
            verify(findChild(grid, "dragProxy").visible)
            mouseMove(third, third.width / 2, third.height / 2, -1, Qt.LeftButton)
            compare(page.controller.pageIds, ids)
            mouseRelease(third, third.width / 2, third.height / 2)
            compare(grid.dragFrom, -1)
            tryVerify(() => page.controller.pageIds[2] === ids[0])
            compare(page.controller.pageIds, [ids[1], ids[2], ids[0], ids[3]])
            verify(!page.selecting)
        }
    }
}
