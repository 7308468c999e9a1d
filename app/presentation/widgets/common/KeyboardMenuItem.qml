import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// An entry of a KeyboardMenu: the style's entry, its highlight drawn by a layer that is only
// shown while it is highlighted. Under Qt 6.4 the style's own background, a fill that turns
// back to transparent, stays painted solid black once the arrow keys move the highlight on.
MenuItem {
    id: entry
    font.capitalization: Font.MixedCase

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: entry.Material.menuItemHeight
        color: "transparent"
        Rectangle {
            anchors.fill: parent
            visible: entry.highlighted || entry.down
            color: entry.Material.listHighlightColor
        }
    }
}
