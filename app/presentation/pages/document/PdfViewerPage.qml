pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The in-app PDF viewer: one page at a time, paged sideways, with the page arrows in the top
// bar and the file's actions at the bottom. Closed with "edit" after "Editar".
Screen {
    id: page
    objectName: "pdfViewerPage"
    required property string path
    required property string fileName
    property bool hasEdit: false

    required property PdfViewerController controller
    readonly property PdfViewerController viewer: controller
    Binding { target: page.controller; property: "path"; value: page.path }
    Binding { target: page.controller; property: "fileName"; value: page.fileName }
    Binding { target: page.controller; property: "hasEdit"; value: page.hasEdit }
    Connections {
        target: page.controller
        function onPageRequested(index) { pages.currentIndex = index }
    }
    Component.onCompleted: page.viewer.open()
    Component.onDestruction: page.viewer.close()

    background: Rectangle { color: AppTheme.colors.background }

    bar.backName: "viewerBack"
    bar.titleContent: ColumnLayout {
        spacing: 0
        Label {
            objectName: "viewerTitle"
            Layout.fillWidth: true
            text: page.viewer.title
            font: AppTheme.titleMedium
            color: AppTheme.colors.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "viewerPageText"
            Layout.fillWidth: true
            visible: page.viewer.pageText !== ""
            text: page.viewer.pageText
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
        }
    }
    barActions: [
        IconButton {
            objectName: "previousPage"
            enabled: page.viewer.canGoPrevious
            iconName: "chevron_left"
            tip: "Página anterior"
            onClicked: page.viewer.previousPage()
        },
        IconButton {
            objectName: "nextPage"
            enabled: page.viewer.canGoNext
            iconName: "chevron_right"
            tip: "Próxima página"
            onClicked: page.viewer.nextPage()
        }
    ]

    ListView {
        id: pages
        objectName: "viewerPages"
        anchors.fill: parent
        clip: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        model: page.viewer.pageCount
        onCurrentIndexChanged: if (count > 0) page.viewer.setCurrentPage(currentIndex + 1)
        delegate: Item {
            id: pageCell
            required property int index
            // The canvas has a `page` of its own, which hides the screen's id inside it.
            readonly property PdfViewerController viewer: page.viewer
            width: pages.width
            height: pages.height
            PdfPageCanvas {
                anchors.fill: parent
                anchors.margins: 12
                controller: pageCell.viewer
                page: pageCell.index
            }
        }
    }

    footer: Rectangle {
        color: AppTheme.colors.surface
        implicitHeight: tiles.implicitHeight + 16
        Rectangle { width: parent.width; height: 1; color: AppTheme.colors.border }
        RowLayout {
            id: tiles
            objectName: "viewerActions"
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            Repeater {
                model: page.viewer.tiles
                BottomAction {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    objectName: "tile_" + modelData.value
                    iconName: modelData.icon
                    label: modelData.label
                    onClicked: page.viewer.trigger(modelData.value, page.width, page.height)
                }
            }
        }
    }

    // The desktop's arrow keys turn pages as the top bar's arrows do.
    ScreenShortcut {
        screen: page
        sequences: ["Left"]
        onActivated: page.viewer.previousPage()
    }
    ScreenShortcut {
        screen: page
        sequences: ["Right"]
        onActivated: page.viewer.nextPage()
    }
}
