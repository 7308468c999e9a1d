pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Dividir em 2 páginas": the page with a fold line at the detected gutter, moved by dragging,
// by the arrow keys or by assistive steps. Answers through `finished`: true after a split,
// false on "Cancelar".
Screen {
    id: view
    required property BookSplitViewState splitState
    signal finished(bool split)

    focus: true
    background: Rectangle { color: "black" }
    Material.theme: Material.Dark

    Keys.onLeftPressed: splitState.decrease()
    Keys.onRightPressed: splitState.increase()
    Keys.onReturnPressed: splitState.split()
    Keys.onEnterPressed: splitState.split()
    Keys.onEscapePressed: splitState.cancel()

    Connections {
        target: view.splitState
        function onFinished(split) { view.finished(split) }
    }
    Component.onDestruction: splitState.dismiss()

    // The back action answers like "Cancelar", and is refused while a split runs.
    function goBack() { return splitState.cancel() }

    // The view's own keys (Escape among them) act while it has the focus.
    backKeysEnabled: false
    backAction: view.goBack
    bar.title: "Dividir em 2 páginas"
    bar.backName: "bookSplitBack"
    bar.backEnabled: !view.splitState.splitting
    bar.backTip: false
    bar.color: "black"
    bar.textColor: "white"
    bar.divider: false
    bar.implicitHeight: 48
    bar.elevation: 4
    bar.spacing: 5

    busy: view.splitState.splitting
    busyMessage: "Dividindo a página..."

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            Layout.fillWidth: true
            Layout.margins: 16
            text: "Arraste a linha até a dobra do livro."
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Item {
            id: imageArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property rect imageRect: view.splitState.imageRectIn(Qt.size(width, height))

            FittedPageImage {
                objectName: "bookSplitImage"
                x: imageArea.imageRect.x
                y: imageArea.imageRect.y
                width: imageArea.imageRect.width
                height: imageArea.imageRect.height
                source: view.splitState.imageSource
                fillMode: Image.Stretch
            }

            BusyIndicator {
                objectName: "bookSplitSearching"
                x: imageArea.imageRect.x + (imageArea.imageRect.width - width) / 2
                y: imageArea.imageRect.y + (imageArea.imageRect.height - height) / 2
                visible: !view.splitState.hasGutter
                running: visible
                Material.accent: AppTheme.colors.busyOverPage
                Accessible.name: "Procurando a dobra do livro"
            }

            // A stop of the keyboard's focus too; the view's arrow keys move it.
            ValueNode {
                id: line
                objectName: "book-split-line"
                visible: view.splitState.hasGutter
                width: 48
                height: imageArea.imageRect.height
                x: imageArea.imageRect.x + imageArea.imageRect.width * view.splitState.gutter
                   - width / 2
                y: imageArea.imageRect.y
                activeFocusOnTab: true
                value: view.splitState.percent
                from: view.splitState.minPercent
                to: view.splitState.maxPercent
                stepSize: 1
                Accessible.role: Accessible.Slider
                Accessible.name: "Linha de divisão"
                Accessible.description: view.splitState.valueText
                onValueRequested: (percent) => view.splitState.setPercent(percent)
                onIncreaseRequested: view.splitState.increase()
                onDecreaseRequested: view.splitState.decrease()

                Rectangle {
                    objectName: "book-split-stroke"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 2
                    height: parent.height
                    color: AppTheme.colors.primary
                }
                Rectangle {
                    objectName: "book-split-handle"
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    radius: 16
                    color: AppTheme.colors.primary
                    Icon {
                        anchors.centerIn: parent
                        name: "swap_horiz"
                        size: 20
                        color: "white"
                    }
                }

                // Horizontal drags over the whole strip, measured from the press point in
                // the image area (the strip itself moves with the line).
                MouseArea {
                    objectName: "bookSplitDrag"
                    anchors.fill: parent
                    enabled: !view.splitState.splitting
                    preventStealing: true
                    cursorShape: Qt.SizeHorCursor
                    property real lastX: 0
                    onPressed: (mouse) => {
                        lastX = mapToItem(imageArea, mouse.x, mouse.y).x
                        view.splitState.beginDrag()
                    }
                    onPositionChanged: (mouse) => {
                        const x = mapToItem(imageArea, mouse.x, mouse.y).x
                        view.splitState.dragBy(x - lastX, imageArea.imageRect.width)
                        lastX = x
                    }
                }
            }
        }

        Flow {
            id: band
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            layoutDirection: Qt.RightToLeft

            ActionButton {
                objectName: "bookSplitSplit"
                text: "Dividir"
                emphasis: ButtonEmphasis.Filled
                enabled: view.splitState.canSplit
                onClicked: view.splitState.split()
            }
            ActionButton {
                objectName: "bookSplitCancel"
                text: "Cancelar"
                emphasis: ButtonEmphasis.Outlined
                enabled: !view.splitState.splitting
                onClicked: view.splitState.cancel()
            }
        }
    }
}
