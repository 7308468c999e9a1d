pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A saved file in a month folder: its kind (or, while selecting, a check box), its name and
// tags, and its options. A batch (Piedade) file cannot be selected, edited or split.
Rectangle {
    id: tile
    objectName: "fileTile"
    required property var file
    property var totalParts: null
    property bool selectionMode: false
    property bool selected: false
    property bool hasEdit: false
    property bool hasSplit: false
    property bool hasShare: false
    property bool hasReveal: false

    signal tapped()
    signal openRequested()
    signal editRequested()
    signal splitRequested()
    signal shareRequested()
    signal revealRequested()
    signal deleteRequested()
    signal longPressed()
    signal toggleSelected()

    readonly property bool piedade: !!file.isPiedade
    readonly property var chips: FileChips.forFile(file, totalParts, AppTheme.colors.surface,
                                                   AppTheme.colors.secondaryText)

    implicitWidth: 360
    implicitHeight: row.implicitHeight + 24
    radius: 14
    color: AppTheme.colors.surface
    border.width: 1
    border.color: "#E2E8F0"

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: AppTheme.colors.text
        opacity: press.pressed ? 0.08 : 0
    }

    // A tap, or the press of assistive technology: opens the file, or picks it while selecting.
    function activate() {
        if (!tile.selectionMode)
            tile.tapped()
        else if (!tile.piedade)
            tile.toggleSelected()
    }
    Accessible.role: Accessible.Button
    Accessible.name: tile.file.displayName
    Accessible.onPressAction: tile.activate()

    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: tile.activate()
        onPressAndHold: {
            if (!tile.piedade)
                tile.longPressed()
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: tile.selectionMode ? 16 : 8
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 14

        CheckBox {
            objectName: "fileCheckBox"
            visible: tile.selectionMode
            checked: tile.selected && !tile.piedade
            enabled: !tile.piedade
            padding: 0
            onToggled: tile.toggleSelected()
        }
        FileKindIcon {
            visible: !tile.selectionMode
            isImage: !!tile.file.isImage
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Label {
                objectName: "fileName"
                Layout.fillWidth: true
                text: tile.file.displayName
                font.pixelSize: AppTheme.titleSmall.pixelSize
                font.weight: Font.Medium
                color: AppTheme.colors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                objectName: "fileChips"
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: tile.chips
                    FileChip {
                        required property var modelData
                        icon: modelData.icon
                        text: modelData.text
                        background: modelData.background
                        foreground: modelData.foreground
                    }
                }
            }
        }
        FileOptionsButton {
            visible: !tile.selectionMode
            subject: tile.file.displayName
            entries: FileMenuEntries.forFile(tile.piedade, tile.hasEdit, tile.hasSplit, tile.hasShare, tile.hasReveal)
            onChosen: action => {
                switch (action) {
                case FileMenuEntries.Open: tile.openRequested(); break
                case FileMenuEntries.Edit: tile.editRequested(); break
                case FileMenuEntries.Split: tile.splitRequested(); break
                case FileMenuEntries.Share: tile.shareRequested(); break
                case FileMenuEntries.Reveal: tile.revealRequested(); break
                case FileMenuEntries.Delete: tile.deleteRequested(); break
                }
            }
        }
    }
}
