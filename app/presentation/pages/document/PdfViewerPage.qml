import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The in-app PDF viewer: one page at a time, paged sideways, with the page arrows in the top
// bar and the file's actions at the bottom. Closed with "edit" after "Editar".
Page {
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
    Component.onCompleted: viewer.open()
    Component.onDestruction: viewer.close()

    background: Rectangle { color: AppTheme.colors.background }

    header: ToolBar {
        Material.background: AppTheme.colors.surface
        Material.elevation: 0
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "viewerBack"
                Accessible.name: "Voltar"
                ToolTip.visible: hovered
                ToolTip.text: "Voltar"
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icon { anchors.centerIn: parent; name: "arrow_back"; size: 24; color: AppTheme.colors.text }
                }
                onClicked: Navigator.pop()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "viewerTitle"
                    Layout.fillWidth: true
                    text: viewer.title
                    font: AppTheme.titleMedium
                    color: AppTheme.colors.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "viewerPageText"
                    Layout.fillWidth: true
                    visible: viewer.pageText !== ""
                    text: viewer.pageText
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                }
            }
            ToolButton {
                objectName: "previousPage"
                enabled: viewer.canGoPrevious
                Accessible.name: "Página anterior"
                ToolTip.visible: hovered
                ToolTip.text: "Página anterior"
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icon {
                        anchors.centerIn: parent
                        name: "chevron_left"
                        size: 24
                        color: AppTheme.colors.text
                        opacity: parent.parent.enabled ? 1 : 0.38
                    }
                }
                onClicked: viewer.previousPage()
            }
            ToolButton {
                objectName: "nextPage"
                enabled: viewer.canGoNext
                Accessible.name: "Próxima página"
                ToolTip.visible: hovered
                ToolTip.text: "Próxima página"
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Icon {
                        anchors.centerIn: parent
                        name: "chevron_right"
                        size: 24
                        color: AppTheme.colors.text
                        opacity: parent.parent.enabled ? 1 : 0.38
                    }
                }
                onClicked: viewer.nextPage()
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: AppTheme.colors.border
        }
    }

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
        model: viewer.pageCount
        onCurrentIndexChanged: if (count > 0) viewer.setCurrentPage(currentIndex + 1)
        delegate: Item {
            required property int index
            width: pages.width
            height: pages.height
            PdfPageCanvas {
                anchors.fill: parent
                anchors.margins: 12
                controller: viewer
                page: index
            }
        }
    }

    footer: Rectangle {
        color: AppTheme.colors.surface
        implicitHeight: bar.implicitHeight + 16
        Rectangle { width: parent.width; height: 1; color: AppTheme.colors.border }
        RowLayout {
            id: bar
            objectName: "viewerActions"
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            Repeater {
                model: viewer.tiles
                BottomAction {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    objectName: "tile_" + modelData.value
                    iconName: modelData.icon
                    label: modelData.label
                    onClicked: viewer.trigger(modelData.value, page.width, page.height)
                }
            }
        }
    }

    // The desktop's arrow keys turn pages as the top bar's arrows do; Escape is its back arrow.
    ScreenShortcut {
        screen: page
        sequences: ["Left"]
        onActivated: viewer.previousPage()
    }
    ScreenShortcut {
        screen: page
        sequences: ["Right"]
        onActivated: viewer.nextPage()
    }
    ScreenShortcut {
        screen: page
        sequences: ["Escape"]
        onActivated: Navigator.pop()
    }
}
