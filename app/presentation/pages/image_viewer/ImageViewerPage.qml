pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// One saved image full screen, with pan and zoom up to five times the size first shown. The
// share and reveal buttons appear only when the opener gives those actions.
Screen {
    id: page
    objectName: "imageViewerPage"
    required property string path
    // ImageViewerActions, or none for a viewer without actions.
    property ImageViewerActions actions: null

    readonly property real maxZoom: 5
    readonly property alias zoom: view.zoom
    readonly property bool failed: image.status === Image.Error
                                   || (image.status === Image.Ready && image.sourceSize.width === 0)

    background: Rectangle { color: AppTheme.colors.background }

    bar.titleName: "viewerTitle"
    bar.divider: false
    barActions: [
        IconButton {
            objectName: "revealButton"
            visible: !!page.actions && page.actions.canReveal
            iconName: "folder_open"
            tip: "Mostrar na pasta"
            onClicked: page.actions.reveal()
        },
        IconButton {
            objectName: "shareButton"
            visible: !!page.actions && page.actions.canShare
            iconName: "share"
            tip: "Compartilhar"
            onClicked: page.actions.share()
        }
    ]

    Flickable {
        id: view
        objectName: "imageView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        visible: !page.failed

        // The size the image is first shown at: its own, shrunk to the view keeping proportions.
        readonly property real fitScale: image.implicitWidth > 0 && image.implicitHeight > 0
            ? Math.min(1, width / image.implicitWidth, height / image.implicitHeight) : 1
        property real zoom: 1
        readonly property real shownWidth: image.implicitWidth * fitScale * zoom
        readonly property real shownHeight: image.implicitHeight * fitScale * zoom

        contentWidth: Math.max(width, shownWidth)
        contentHeight: Math.max(height, shownHeight)

        // Zooms by `factor` keeping the content point under (x, y) of the view in place.
        function zoomBy(factor, x, y) {
            const next = Math.max(1, Math.min(page.maxZoom, zoom * factor))
            if (next === zoom)
                return
            const ratio = next / zoom
            const cx = contentX + x
            const cy = contentY + y
            zoom = next
            contentX = Math.max(0, Math.min(contentWidth - width, cx * ratio - x))
            contentY = Math.max(0, Math.min(contentHeight - height, cy * ratio - y))
        }

        Image {
            id: image
            objectName: "viewerImage"
            source: page.path === "" ? "" : "file:" + page.path
            asynchronous: true
            cache: false
            autoTransform: true
            fillMode: Image.PreserveAspectFit
            width: view.shownWidth
            height: view.shownHeight
            x: (view.contentWidth - width) / 2
            y: (view.contentHeight - height) / 2
            Accessible.role: Accessible.Graphic
            Accessible.name: "Imagem do documento"
        }

        PinchHandler {
            target: null
            property real startZoom: 1
            onActiveChanged: if (active) startZoom = view.zoom
            onActiveScaleChanged: view.zoomBy(startZoom * activeScale / view.zoom,
                                              centroid.position.x - view.contentX,
                                              centroid.position.y - view.contentY)
        }
        WheelHandler {
            acceptedModifiers: Qt.KeyboardModifierMask
            onWheel: event => view.zoomBy(event.angleDelta.y > 0 ? 1.25 : 0.8, point.position.x - view.contentX,
                                          point.position.y - view.contentY)
        }
        TapHandler {
            onDoubleTapped: eventPoint => view.zoomBy(view.zoom > 1 ? 1 / view.zoom : 2,
                                                      eventPoint.position.x - view.contentX,
                                                      eventPoint.position.y - view.contentY)
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: image.status === Image.Loading
        visible: running
    }

    Label {
        objectName: "viewerError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: page.failed
        text: "Não foi possível abrir a imagem."
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: AppTheme.bodyLarge
        color: AppTheme.colors.text
    }
}
