pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// One page of the grid: its picture in a 4:3 or 3:4 box, its number, its orientation (or its
// selection mark in selection mode), its size, its JPEG quality and the options button.
// With the keyboard focus, Space or Return taps it, the menu key (or Shift+F10) asks for its
// options; its options button is a Tab stop of the current tile only (`current`), so that the
// grid stays one stop whatever order scrolling made its tiles in. The tile is its own card, so
// that the focus ring follows the card's rounded corners.
Rectangle {
    id: tile

    required property int index
    required property string pageId
    required property string thumbnailSource
    required property int pageWidth
    required property int pageHeight
    required property int quality
    required property string sizeText
    property bool selectionMode: false
    property bool selected: false
    property bool current: false
    // A tile takes the focus from the keyboard only (the grid hands it on by Tab and the
    // arrows; a click gives it none), so its focus is always one the ring shows.
    readonly property bool visualFocus: activeFocus

    signal tapped()
    signal held()
    signal optionsRequested()

    readonly property bool landscape: pageWidth > pageHeight
    readonly property color badgeColor: Qt.rgba(0, 0, 0, 0.55)

    objectName: "pageThumbnail"
    radius: 12
    color: AppTheme.colors.surface
    border.width: tile.selected ? 3 : 1
    border.color: tile.selected ? AppTheme.colors.primary : AppTheme.colors.border
    // In selection mode a check box, checked when selected: Qt 6.4 tells assistive technology
    // that a node is checkable by its role only (a checkable Qt Quick button is one too).
    Accessible.role: selectionMode ? Accessible.CheckBox : Accessible.Button
    Accessible.name: "Página " + (index + 1)
    Accessible.checkable: selectionMode
    Accessible.checked: selectionMode && selected
    Accessible.onPressAction: tile.tapped()

    Keys.onPressed: (event) => {
        const plain = event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier
        if (plain && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            tile.tapped()
        } else if (!tile.selectionMode && (event.key === Qt.Key_Menu
                   || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier))) {
            tile.optionsRequested()
        } else {
            event.accepted = false
        }
    }

    Item {
        id: box
        objectName: "pictureBox"
        anchors.centerIn: parent
        readonly property real ratio: tile.landscape ? 4 / 3 : 3 / 4
        width: Math.min(parent.width - 8, (parent.height - 8) * ratio)
        height: width / ratio

        FittedPageImage {
            anchors.fill: parent
            source: tile.thumbnailSource
            gaplessPlayback: true
        }
    }

    Rectangle {
        objectName: "pageNumber"
        x: 8; y: 8
        width: numberLabel.implicitWidth + 12
        height: 22
        radius: 11
        color: tile.badgeColor
        Label {
            id: numberLabel
            anchors.centerIn: parent
            text: tile.index + 1
            color: "white"
            font.bold: true
            font.pixelSize: 12
        }
    }

    Rectangle {
        objectName: "orientationBadge"
        visible: !tile.selectionMode
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        width: orientationRow.implicitWidth + 10
        height: 22
        radius: 11
        color: tile.badgeColor
        Row {
            id: orientationRow
            anchors.centerIn: parent
            spacing: 3
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: tile.landscape ? "crop_landscape" : "crop_portrait"
                size: 14
                color: "white"
            }
            Label {
                objectName: "orientationText"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.landscape ? "Paisagem" : "Retrato"
                color: "white"
                font.pixelSize: 11
            }
        }
    }

    Rectangle {
        objectName: "selectionMark"
        visible: tile.selectionMode
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        width: 26; height: 26
        radius: 13
        color: tile.selected ? AppTheme.colors.surface : tile.badgeColor
        Icon {
            anchors.centerIn: parent
            name: tile.selected ? "check_circle" : "radio_button_unchecked"
            size: 22
            color: tile.selected ? AppTheme.colors.primary : "white"
        }
    }

    Rectangle {
        objectName: "sizeBadge"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: sizeLabel.implicitWidth + 10
        height: 20
        radius: 10
        color: tile.badgeColor
        Label {
            id: sizeLabel
            anchors.centerIn: parent
            text: tile.sizeText
            color: "white"
            font.pixelSize: 11
        }
    }

    Rectangle {
        objectName: "qualityBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: qualityLabel.implicitWidth + 10
        height: 20
        radius: 10
        color: tile.quality < 100 ? "#C2410C" : tile.badgeColor
        Label {
            id: qualityLabel
            anchors.centerIn: parent
            text: tile.quality + "%"
            color: "white"
            font.pixelSize: 11
        }
    }

    RoundButton {
        objectName: "pageOptions"
        visible: !tile.selectionMode
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        width: 48; height: 48
        padding: 0
        flat: true
        focusPolicy: tile.current ? Qt.StrongFocus : Qt.ClickFocus
        // Back to its tile: the grid itself is passed over on the way back.
        KeyNavigation.backtab: tile
        Accessible.name: "Opções da página " + (tile.index + 1)
        ToolTip.visible: hovered
        ToolTip.text: "Opções da página"
        ToolTip.delay: 500
        onClicked: tile.optionsRequested()
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 30; height: 30; radius: 15
                color: Qt.rgba(0, 0, 0, 0.6)
                Icon { anchors.centerIn: parent; name: "more_vert"; size: 20; color: "white" }
            }
        }
        background: Item {}
    }
}
