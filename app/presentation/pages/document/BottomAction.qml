pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// One tile of the viewer's bottom bar: a rounded tappable surface with its icon over its
// label, both in the primary colour.
AbstractButton {
    id: tile
    property string iconName
    property string label
    objectName: "bottomAction"
    Accessible.name: label
    implicitHeight: 60
    padding: 6
    font.capitalization: Font.MixedCase

    background: Rectangle {
        radius: 12
        color: AppTheme.colors.primary
        opacity: tile.pressed ? 0.16 : tile.hovered ? 0.08 : 0
    }
    contentItem: ColumnLayout {
        spacing: 4
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: tile.iconName
            size: 24
            color: AppTheme.colors.primary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: tile.label
            font.pixelSize: AppTheme.bodySmall.pixelSize
            font.weight: Font.Medium
            color: AppTheme.colors.primary
            elide: Text.ElideRight
        }
    }
}
