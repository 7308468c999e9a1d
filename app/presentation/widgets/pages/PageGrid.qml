pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Paginor

// The two-column grid of page tiles. A long press lifts a floating copy of the tile that
// follows the pointer (the rows stay put, so a refused drop needs no undo); releasing it
// reports where it started and the cell under its centre (`moveAsked`). By keys the grid is
// one Tab stop: the focus goes to the current tile, and the arrows move it.
GridView {
    id: grid
    objectName: "pageGrid"
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: "Páginas do documento"
    ListKeys.enabled: true

    required property PageSelectionController selection
    signal moveAsked(int from, int to)
    signal pageTapped(int index)
    signal pageHeld(string pageId)
    signal pageOptionsAsked(string pageId)

    // 16 between tiles and around them: half of it is each cell's own margin.
    readonly property real gap: 16
    readonly property real tileWidth: Math.max(0, (width - 3 * gap) / 2)
    readonly property real tileHeight: tileWidth / 0.75

    // The tile being dragged, or -1.
    property int dragFrom: -1

    // The screen's add button floats over the grid's bottom edge (56 high, 16 above the
    // edge): the grid keeps room for it under its last row, and a control reached by Tab is
    // brought above it (FocusInView).
    readonly property real coveredBottom: 88
    leftMargin: gap / 2
    rightMargin: gap / 2
    topMargin: gap / 2
    bottomMargin: gap / 2 + coveredBottom
    cellWidth: tileWidth + gap
    cellHeight: tileHeight + gap
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    interactive: dragFrom < 0
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // The cell nearest to a point of the content item: a gap or a place past the end gives the
    // closest tile, never none.
    function dropIndexAt(contentPointX, contentPointY) {
        if (count === 0)
            return -1
        const column = Math.max(0, Math.min(1, Math.floor(contentPointX / cellWidth)))
        const lastRow = Math.floor((count - 1) / 2)
        const row = Math.max(0, Math.min(lastRow, Math.floor(contentPointY / cellHeight)))
        return Math.min(count - 1, row * 2 + column)
    }

    // Whether a page is among the given ones.
    function holds(pageIds: list<string>, pageId: string): bool {
        return pageIds.indexOf(pageId) >= 0
    }

    function finishDrag() {
        if (dragFrom < 0)
            return
        const from = dragFrom
        const centre = proxy.mapToItem(grid.contentItem, proxy.width / 2, proxy.height / 2)
        const drop = dropIndexAt(centre.x, centre.y)
        dragFrom = -1
        scroller.stop()
        grid.moveAsked(from, drop)
    }

    delegate: FocusScope {
        id: cell
        required property int index
        required property string pageId
        required property string thumbnailSource
        required property int pageWidth
        required property int pageHeight
        required property int quality
        required property string sizeText

        width: grid.cellWidth
        height: grid.cellHeight

        PageThumbnail {
            id: thumbnail
            focus: true
            current: cell.GridView.isCurrentItem
            x: grid.gap / 2
            y: grid.gap / 2
            width: grid.tileWidth
            height: grid.tileHeight
            opacity: grid.dragFrom === cell.index ? 0.35 : 1
            index: cell.index
            pageId: cell.pageId
            thumbnailSource: cell.thumbnailSource
            pageWidth: cell.pageWidth
            pageHeight: cell.pageHeight
            quality: cell.quality
            sizeText: cell.sizeText
            selectionMode: grid.selection.isActive
            selected: grid.selection.isActive && grid.holds(grid.selection.selectedIds, cell.pageId)
            onTapped: grid.pageTapped(cell.index)
            onHeld: grid.pageHeld(cell.pageId)
            onOptionsRequested: grid.pageOptionsAsked(cell.pageId)
            Accessible.onToggleAction: grid.pageHeld(cell.pageId)

            MouseArea {
                id: touch
                anchors.fill: parent
                z: -1
                preventStealing: grid.dragFrom === cell.index
                onClicked: thumbnail.tapped()
                onPressAndHold: mouse => {
                    grid.dragFrom = cell.index
                    proxy.source = cell.thumbnailSource
                    proxy.landscape = cell.pageWidth > cell.pageHeight
                    proxy.moveTo(thumbnail, mouse.x, mouse.y, true)
                }
                onPositionChanged: mouse => {
                    if (grid.dragFrom === cell.index)
                        proxy.moveTo(thumbnail, mouse.x, mouse.y, false)
                }
                onReleased: if (grid.dragFrom === cell.index) grid.finishDrag()
                onCanceled: if (grid.dragFrom === cell.index) grid.finishDrag()
            }
        }
    }

    // The lifted copy, above the grid, in the grid's own coordinates.
    Rectangle {
        id: proxy
        objectName: "dragProxy"
        property url source
        property bool landscape: false
        // Where inside the tile it was grabbed.
        property point grab: Qt.point(0, 0)

        function moveTo(tile, pointX, pointY, starting) {
            if (starting)
                grab = Qt.point(pointX, pointY)
            const at = tile.mapToItem(grid, pointX - grab.x, pointY - grab.y)
            x = at.x
            y = at.y
            const centreY = y + height / 2
            scroller.direction = centreY < 48 ? -1 : centreY > grid.height - 48 ? 1 : 0
            if (scroller.direction !== 0)
                scroller.start()
        }

        parent: grid
        z: 10
        visible: grid.dragFrom >= 0
        width: grid.tileWidth
        height: grid.tileHeight
        radius: 12
        color: AppTheme.colors.surface
        border.width: 2
        border.color: AppTheme.colors.primary
        scale: 1.05
        opacity: 0.9
        FittedPageImage {
            anchors.fill: parent
            anchors.margins: 6
            source: proxy.source
            gaplessPlayback: true
        }
    }

    // Scrolls while the lifted tile is held near the top or bottom edge.
    Timer {
        id: scroller
        property int direction: 0
        interval: 16
        repeat: true
        onTriggered: {
            if (grid.dragFrom < 0 || direction === 0) {
                stop()
                return
            }
            const top = grid.originY - grid.topMargin
            const bottom = Math.max(top, grid.originY + grid.contentHeight + grid.bottomMargin - grid.height)
            grid.contentY = Math.max(top, Math.min(bottom, grid.contentY + direction * 12))
        }
    }
}
