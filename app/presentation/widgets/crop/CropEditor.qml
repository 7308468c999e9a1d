pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// The crop canvas: the crop source fitted into the box, the quadrilateral with its handles over
// a dimmed outside, the magnifier while a corner is dragged, and eight keyboard and
// assistive-technology handles. Everything it decides lives in CropEditorState.
Item {
    id: editor
    property CropEditorController controller: null
    property var imageBytes
    property int imageRevision: 0
    readonly property alias editorState: cropState

    CropEditorState {
        id: cropState
        controller: editor.controller
        imageBytes: editor.imageBytes
        imageRevision: editor.imageRevision
        boxSize: Qt.size(editor.width, editor.height)
        primaryColor: AppTheme.colors.primary
        errorColor: AppTheme.colors.error
        messageQueue: TransientMessageQueue
        haptics: HapticFeedback
        announcer: Announcer
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !cropState.imageReady && !cropState.decodeFailed
        running: visible
        Material.accent: "white"
    }

    Label {
        objectName: "cropImageUnavailable"
        anchors.centerIn: parent
        visible: cropState.decodeFailed
        text: "Imagem não disponível"
        color: "white"
        opacity: 0.7
    }

    Item {
        id: area
        objectName: "cropArea"
        anchors.fill: parent
        visible: cropState.imageReady
        Accessible.role: Accessible.Pane
        Accessible.name: "Área de recorte. Arraste os cantos ou as bordas para ajustar."

        CropImageLayer {
            anchors.fill: parent
            editorState: cropState
        }

        QuadPainter {
            objectName: "quadPainter"
            anchors.fill: parent
            editorState: cropState
        }

        // One pan over the whole box, the margin included. The drag starts where the button
        // went down, once the pointer has moved past the platform's drag distance.
        MouseArea {
            id: pan
            objectName: "cropPan"
            anchors.fill: parent
            enabled: cropState.imageReady
            hoverEnabled: true
            preventStealing: true
            property point pressPoint
            property point lastPoint
            property bool panning: false
            property int hoverCursor: Qt.ArrowCursor
            cursorShape: hoverCursor

            onPressed: (mouse) => {
                pressPoint = Qt.point(mouse.x, mouse.y)
                panning = false
            }
            onPositionChanged: (mouse) => {
                if (!pressed) {
                    hoverCursor = cropState.cursorAt(Qt.point(mouse.x, mouse.y))
                    return
                }
                if (!panning) {
                    const dx = mouse.x - pressPoint.x
                    const dy = mouse.y - pressPoint.y
                    if (Math.max(Math.abs(dx), Math.abs(dy)) <= Qt.styleHints.startDragDistance)
                        return
                    panning = true
                    const node = cropState.handleAt(pressPoint)
                    if (cropState.press(pressPoint) && node >= 0)
                        handles.itemAt(node).forceActiveFocus(Qt.MouseFocusReason)
                    lastPoint = pressPoint
                }
                cropState.drag(Qt.point(mouse.x - lastPoint.x, mouse.y - lastPoint.y))
                lastPoint = Qt.point(mouse.x, mouse.y)
            }
            onReleased: finish()
            onCanceled: finish()
            function finish() {
                if (panning)
                    cropState.release()
                panning = false
            }
        }

        // At the canvas's origin and sized by the lens, which places itself in the box.
        ComponentSlot {
            objectName: "cropLensLayer"
            active: cropState.lensVisible
            sourceComponent: CropMagnifier {
                objectName: "cropMagnifier"
                editorState: cropState
                imageRect: cropState.imageRect
                quad: cropState.displayedPoints
                focusPoint: cropState.lensFocus
                boxSize: Qt.size(editor.width, editor.height)
                color: cropState.frameColor
                placeOnRight: cropState.lensOnRight
            }
        }

        // Built from the controller's quadrilateral, not the animated one. Plain items without
        // pointer handlers, so the corner beneath one can still be dragged.
        Repeater {
            id: handles
            model: 8
            delegate: CropHandle {
                id: handle
                required property int index
                readonly property var info: cropState.handles.length > index
                                            ? cropState.handles[index] : null
                objectName: "cropHandle" + index
                x: info ? info.x : 0
                y: info ? info.y : 0
                width: 48
                height: 48
                visible: info !== null
                label: info ? info.label : ""
                value: info ? info.value : ""
                hint: info ? info.hint : ""
                percent: info ? info.percent : 0
                horizontal: info ? info.horizontal : false
                vertical: info ? info.vertical : false
                // Joins the accessibility tree; what the handle says and offers, the
                // directional moves included, is the handle's own.
                Accessible.role: Accessible.Slider
                Accessible.name: label
                Accessible.description: value + ". " + hint
                Accessible.focusable: true
                onIncreaseRequested: cropState.increase(index)
                onDecreaseRequested: cropState.decrease(index)
                onMoveRequested: (dx, dy) => cropState.moveHandle(index, dx, dy)
                Keys.onUpPressed: cropState.moveHandle(index, 0, -1)
                Keys.onDownPressed: cropState.moveHandle(index, 0, 1)
                Keys.onLeftPressed: cropState.moveHandle(index, -1, 0)
                Keys.onRightPressed: cropState.moveHandle(index, 1, 0)

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.color: "white"
                    border.width: 2
                    visible: handle.activeFocus
                }
            }
        }
    }
}
