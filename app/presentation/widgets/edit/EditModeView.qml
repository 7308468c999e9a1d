pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The page editor's body in edit mode: the app bar with the page number and the estimated PDF
// size, the black page area that pages sideways, zooms and holds to compare, the tool panel
// (filters or brightness and contrast) and the tool bar. It owns no document data: everything
// comes in as inputs and every action goes out as a signal.
Page {
    id: view
    // The editor's page names itself and says where it is.
    Accessible.ignored: true

    // The document's pages (pageId, imageSource), in order.
    property var pagesModel: null
    property int pageCount: 0
    property int currentIndex: 0
    property string currentPageId: ""
    // The page's ImageFilter value.
    property int currentFilter: FilterChoices.original
    property int currentBrightness: 0
    property int currentContrast: 0
    property var renderingPageIds: []
    property bool isProcessing: false
    property real estimatedSizeMB: 0
    property bool canUndoEdit: false
    property bool applyToAll: false
    property bool toolsEnabled: true
    property bool canBookSplit: true
    // False removes the "Dividir em 2" tile.
    property bool offersBookSplit: true
    // function(index) answering the comparison picture's bytes (or a task of them).
    property var loadOriginal: null
    // What the comparison picture of each page depends on, in page order.
    property var compareKeys: []
    // Each function(value) answering whether it was applied (or a task of it).
    property var commitBrightness: null
    property var commitContrast: null
    property var resetAdjustments: null

    readonly property bool isPage: currentIndex >= 0 && currentIndex < pageCount
    readonly property EditModeViewState viewState: editState

    signal pageChanged(int index)
    signal applyToAllToggled(bool value)
    signal selectFilter(int filter)
    signal crop()
    signal rotate()
    signal bookSplit()
    signal replace()
    signal deletePage()
    signal undo()
    signal done()

    readonly property string helpTitle: "Dicas de edição"
    readonly property string helpTopic: "edit"
    readonly property var helpTips: [
        { icon: "swipe", title: "Páginas", text: "Deslize para os lados ou use as setas" },
        { icon: "auto_awesome", title: "Filtros",
          text: "Toque numa miniatura; marque \"Aplicar a todas\" para o documento inteiro" },
        { icon: "tune", title: "Ajustes", text: "Brilho e contraste; toque duplo no controle zera" },
        { icon: "compare", title: "Comparar", text: "Segure a imagem, ou a tecla Espaço, para ver o original" },
        { icon: "crop", title: "Recortar", text: "Reajuste as bordas do documento" },
        { icon: "undo", title: "Desfazer", text: "Volta a última edição feita nesta tela" },
        { icon: "zoom_in", title: "Zoom", text: "Use dois dedos para ampliar" },
        { icon: "check", title: "Concluir", text: "Toque no ✓ para voltar às páginas" }
    ]

    EditModeViewState { id: editState }
    Component.onDestruction: editState.close()

    background: Rectangle { color: AppTheme.colors.background }

    // The shown page's comparison, which its cell names when it becomes the current one.
    property CompareHoldView shownCompare: null
    // Space held on the editor compares the shown page, as a press held on it does.
    function holdKey(event, down) {
        if (shownCompare)
            shownCompare.holdKey(event, down)
    }

    // Moves to a page with the 250 ms ease-out slide, also while zoomed.
    function goTo(index) {
        if (index < 0 || index >= pageCount)
            return
        slide.stop()
        slide.to = index * pager.width
        slide.start()
    }

    // Follows page changes made by the editor (a deletion, a book split) without animation.
    function follow() {
        if (!isPage || pager.width <= 0 || slide.running)
            return
        const shown = Math.round(pager.contentX / pager.width)
        if (shown !== currentIndex)
            pager.positionViewAtIndex(currentIndex, ListView.Beginning)
        if (pager.currentIndex !== currentIndex)
            pager.currentIndex = currentIndex
    }
    // Qt 6.4's lint takes Qt.callLater for a property and warns; it is Qt's own function.
    onCurrentIndexChanged: Qt.callLater(follow) // qmllint disable type
    onPageCountChanged: Qt.callLater(follow) // qmllint disable type

    header: ToolBar {
        Material.background: AppTheme.colors.surface
        Material.elevation: 0
        implicitHeight: 56

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                visible: view.isPage
                // The labels fill the column so that it takes the bar's free width and the
                // actions stand together at the end.
                Label {
                    objectName: "editTitle"
                    Layout.fillWidth: true
                    text: editState.pageTitle(view.currentIndex, view.pageCount)
                    font: AppTheme.titleLarge
                    color: AppTheme.colors.text
                }
                Label {
                    objectName: "editSize"
                    Layout.fillWidth: true
                    readonly property bool warns: editState.sizeWarns(view.estimatedSizeMB)
                    text: editState.sizeText(view.estimatedSizeMB)
                    font: AppTheme.bodySmall
                    color: warns ? AppTheme.colors.warning : AppTheme.colors.secondaryText
                }
            }
            Item { Layout.fillWidth: true; visible: !view.isPage }

            IconButton {
                objectName: "editUndo"
                iconName: "undo"
                tip: "Desfazer"
                enabled: view.canUndoEdit
                onClicked: view.undo()
            }
            HomeButton {
                confirmLeave: true
            }
            HelpButton {
                objectName: "editHelp"
                title: view.helpTitle
                tips: view.helpTips
                topic: view.helpTopic
            }
            IconButton {
                objectName: "editDone"
                iconName: "check"
                tip: "Concluir edição"
                onClicked: view.done()
            }
        }
    }

    Label {
        objectName: "editPageMissing"
        anchors.centerIn: parent
        visible: !view.isPage
        text: "Página não encontrada"
        color: AppTheme.colors.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: view.isPage

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "black"
            clip: true

            ListView {
                id: pager
                objectName: "editPager"
                anchors.fill: parent
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                interactive: !editState.zoomed
                // The arrows are the editor's, which slides to the page: a focused page passes
                // them on untouched.
                keyNavigationEnabled: false
                // The neighbours only: decoded pictures stay few.
                cacheBuffer: 0
                reuseItems: false
                model: view.pagesModel
                currentIndex: view.currentIndex

                onCurrentIndexChanged: {
                    if (currentIndex >= 0 && currentIndex !== view.currentIndex && (moving || slide.running))
                        view.pageChanged(currentIndex)
                }
                onMovementEnded: {
                    if (currentIndex >= 0 && currentIndex !== view.currentIndex)
                        view.pageChanged(currentIndex)
                }
                // Qt 6.4's lint takes Qt.callLater for a property and warns; it is Qt's own function.
                onWidthChanged: Qt.callLater(view.follow) // qmllint disable type

                NumberAnimation {
                    id: slide
                    target: pager
                    property: "contentX"
                    duration: 250
                    easing.type: Easing.OutCubic
                    onFinished: {
                        const index = Math.round(pager.contentX / Math.max(1, pager.width))
                        pager.currentIndex = index
                        if (index !== view.currentIndex)
                            view.pageChanged(index)
                    }
                }

                delegate: Item {
                    id: cell
                    required property int index
                    required property string pageId
                    required property string imageSource
                    readonly property bool isCurrent: ListView.isCurrentItem
                    property real zoomScale: 1
                    // A page the document let go of (split in two, deleted) asks for its picture
                    // no more: the provider has dropped it, and the cell may still be laid out
                    // anew (the editor's area changes with the document) before it goes.
                    property bool released: false
                    ListView.onRemove: released = true
                    // The pager is gone first while the screen is torn down.
                    width: pager ? pager.width : 0
                    height: pager ? pager.height : 0

                    onIsCurrentChanged: {
                        zoomScale = 1
                        picture.x = 0
                        picture.y = 0
                        if (isCurrent)
                            view.shownCompare = compare
                    }
                    Component.onCompleted: if (isCurrent) view.shownCompare = compare
                    // The pager hands the focus to the page now shown when the one before had
                    // it: it goes on to its comparison, with its ring.
                    onActiveFocusChanged: if (activeFocus) compare.forceActiveFocus(Qt.TabFocusReason)
                    onZoomScaleChanged: if (isCurrent) editState.setZoomScale(zoomScale)

                    function zoomBy(factor) {
                        zoomScale = Math.max(1, Math.min(4, zoomScale * factor))
                        if (zoomScale <= 1.01) {
                            picture.x = 0
                            picture.y = 0
                        }
                    }

                    CompareHoldView {
                        id: compare
                        objectName: "compare-" + cell.pageId
                        anchors.fill: parent
                        tabStop: cell.isCurrent
                        pageId: cell.pageId
                        pageNumber: cell.index + 1
                        compareKey: view.compareKeys[cell.index]
                        showHint: !editState.compareHintShown
                        pageImages: editState.pageImages
                        loadOriginal: function() { return view.loadOriginal ? view.loadOriginal(cell.index) : null }
                        onHold: editState.markHold()

                        Item {
                            anchors.fill: parent

                            FittedPageImage {
                                id: picture
                                objectName: "editPicture"
                                width: parent.width
                                height: parent.height
                                decodeScale: 2
                                gaplessPlayback: true
                                source: cell.released ? "" : cell.imageSource
                                scale: cell.zoomScale
                            }

                            PinchHandler {
                                target: null
                                property real startScale: 1
                                onActiveChanged: if (active) startScale = cell.zoomScale
                                onActiveScaleChanged: cell.zoomScale = Math.max(1, Math.min(4, startScale * activeScale))
                            }
                            WheelHandler {
                                acceptedModifiers: Qt.ControlModifier
                                target: null
                                onWheel: (event) => cell.zoomBy(Math.pow(1.2, event.angleDelta.y / 120))
                            }
                            DragHandler {
                                enabled: cell.zoomScale > 1.01
                                target: picture
                            }
                        }
                    }

                    BusyIndicator {
                        objectName: "pageBusy"
                        anchors.centerIn: parent
                        visible: view.renderingPageIds.indexOf(cell.pageId) >= 0
                                 || (cell.index === view.currentIndex && view.isProcessing)
                        running: visible
                        Material.accent: AppTheme.colors.busyOverPage
                    }
                }
            }

            ArrowButton {
                id: previousArrow
                objectName: "editPrevious"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: view.currentIndex > 0
                other: nextArrow
                iconName: "chevron_left"
                label: "Página anterior"
                onClicked: view.goTo(view.currentIndex - 1)
            }
            ArrowButton {
                id: nextArrow
                objectName: "editNext"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: view.currentIndex < view.pageCount - 1
                other: previousArrow
                iconName: "chevron_right"
                label: "Próxima página"
                onClicked: view.goTo(view.currentIndex + 1)
            }
        }

        Item {
            id: panel
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: editState.tool === EditTools.Filters ? strip.implicitHeight : adjustments.implicitHeight
            Behavior on implicitHeight { NumberAnimation { duration: 200 } }

            FilterStrip {
                id: strip
                objectName: "editFilterStrip"
                width: parent.width
                visible: opacity > 0
                opacity: editState.tool === EditTools.Filters ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                previews: editState.previews
                selected: view.currentFilter
                applyToAll: view.applyToAll
                applyToAllAction: view.pageCount >= 2 ? function(value) { view.applyToAllToggled(value) } : null
                enabled: view.toolsEnabled
                onSelect: (filter) => view.selectFilter(filter)
            }

            Column {
                id: adjustments
                width: parent.width
                visible: opacity > 0
                opacity: editState.tool === EditTools.Adjustments ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                // A fresh panel for every page.
                Repeater {
                    model: editState.tool === EditTools.Adjustments && view.currentPageId !== "" ? [view.currentPageId] : []
                    AdjustmentsPanel {
                        objectName: "adjust-" + modelData
                        required property string modelData
                        width: adjustments.width
                        brightness: view.currentBrightness
                        contrast: view.currentContrast
                        enabled: view.toolsEnabled
                        commitBrightness: view.commitBrightness
                        commitContrast: view.commitContrast
                        resetAdjustments: view.resetAdjustments
                    }
                }
            }
        }

        Item {
            id: toolbar
            Layout.fillWidth: true
            implicitHeight: 72
            readonly property int tileCount: view.offersBookSplit ? 7 : 6
            readonly property bool shares: width >= 48 * tileCount

            Flickable {
                objectName: "edit-toolbar-scroll"
                anchors.fill: parent
                contentWidth: tiles.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: !toolbar.shares
                clip: true

                Row {
                    id: tiles
                    readonly property real tileWidth: toolbar.shares ? toolbar.width / toolbar.tileCount : 64
                    height: toolbar.height

                    Tile {
                        objectName: "tileCrop"; label: "Recortar"; iconName: "crop"
                        enabled: view.toolsEnabled; onClicked: view.crop()
                    }
                    Tile {
                        objectName: "tileRotate"; label: "Girar"; iconName: "rotate_right"
                        enabled: view.toolsEnabled; onClicked: view.rotate()
                    }
                    Tile {
                        objectName: "tileBookSplit"; label: "Dividir em 2"; iconName: "vertical_split"
                        tooltip: "Dividir em 2 páginas (livro)"
                        visible: view.offersBookSplit
                        enabled: view.canBookSplit && view.toolsEnabled; onClicked: view.bookSplit()
                    }
                    Tile {
                        id: filtersTile
                        objectName: "tileFilters"; label: "Filtros"; iconName: "auto_awesome"; tool: true
                        selected: editState.tool === EditTools.Filters; onClicked: editState.selectTool(EditTools.Filters)
                    }
                    Tile {
                        id: adjustmentsTile
                        objectName: "tileAdjustments"; label: "Ajustes"; iconName: "tune"; tool: true
                        selected: editState.tool === EditTools.Adjustments; onClicked: editState.selectTool(EditTools.Adjustments)
                    }
                    Tile {
                        objectName: "tileReplace"; label: "Substituir foto"; iconName: "photo_camera"
                        enabled: view.toolsEnabled; onClicked: view.replace()
                    }
                    Tile {
                        objectName: "tileDelete"; label: "Excluir"; iconName: "delete_outline"
                        tint: AppTheme.colors.error
                        enabled: view.toolsEnabled; onClicked: view.deletePage()
                    }
                }
            }
        }
    }

    component ArrowButton: RoundButton {
        id: arrow
        property string iconName
        property string label
        // Hidden at the first or last page, it would keep the focus unseen: the focus goes on
        // to the other arrow, once the page moved to has shown both arrows as they now stand.
        property Item other: null
        onVisibleChanged: if (!visible && activeFocus) Qt.callLater(handFocusOn) // qmllint disable type
        function handFocusOn() {
            if (arrow.activeFocus && !arrow.visible && arrow.other && arrow.other.visible)
                arrow.other.forceActiveFocus(Qt.TabFocusReason)
        }
        width: 48
        height: 48
        Material.background: Qt.rgba(0, 0, 0, 0.45)
        Accessible.name: label
        ToolTip.visible: hovered
        ToolTip.text: label
        contentItem: Icon { name: arrow.iconName; size: 28; color: "white" }
    }

    component Tile: AbstractButton {
        id: tile
        property string iconName
        property string label
        property string tooltip: ""
        // One of the tools that show in the panel, of which one is chosen: a radio button
        // (QuickItemAccessible reads the role); the others are actions.
        property bool tool: false
        property bool selected: false
        property color tint: AppTheme.colors.text
        width: visible ? tiles.tileWidth : 0
        height: tiles.height
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        checkable: false
        checked: tool && selected
        readonly property int accessibleRole: tool ? Accessible.RadioButton : Accessible.Button
        // The arrows go between the two tools, as in a group of radio buttons; Space or
        // Return chooses. The editor's page turn stays with the page.
        Keys.onPressed: (event) => {
            if (!tool)
                return
            const tools = [filtersTile, adjustmentsTile]
            const to = ListKeys.stripTarget(event.key, tools.indexOf(tile), [true, true])
            if (to < 0)
                return
            event.accepted = true
            tools[to].forceActiveFocus(Qt.TabFocusReason)
        }
        Accessible.checked: checked
        Accessible.name: label
        Accessible.onPressAction: if (enabled) clicked()
        ToolTip.visible: tooltip !== "" && hovered
        ToolTip.text: tooltip
        contentItem: Column {
            spacing: 2
            opacity: tile.enabled ? 1 : 0.38
            topPadding: 8
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: tile.iconName
                size: 24
                color: tile.selected ? AppTheme.colors.primary : tile.tint
            }
            Label {
                width: tile.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                font.bold: tile.selected
                color: tile.selected ? AppTheme.colors.primary : tile.tint
                Accessible.ignored: true
            }
        }
    }
}
