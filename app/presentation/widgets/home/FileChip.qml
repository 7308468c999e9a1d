pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// One tag under a file row, with the colours FileChips worked out for the theme.
Item {
    id: chip
    property string icon
    property string text
    property color background
    property color foreground

    // 6 between chips on a line (the Flow adds 4).
    implicitWidth: box.width + 2
    implicitHeight: box.height

    Rectangle {
        id: box
        width: row.implicitWidth + 12
        height: row.implicitHeight + 4
        radius: 4
        color: chip.background
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 3
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.icon
                size: 10
                color: chip.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.text
                font.family: AppTheme.bodySmall.family
                font.pixelSize: 10
                font.weight: Font.Medium
                color: chip.foreground
            }
        }
    }
}
