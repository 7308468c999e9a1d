pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Paginor

// A tool button that shows one icon: its tip is its accessible name and its tooltip. Dimmed,
// not merely greyed, while disabled: grey is what secondary, usable icons look like.
ToolButton {
    id: button
    property string iconName
    property string tip
    property real iconSize: 24
    // Bars of their own colour (the black book split bar) set the icon's.
    property color iconColor: AppTheme.colors.text

    Accessible.name: tip
    ToolTip.visible: hovered
    ToolTip.text: tip
    contentItem: Item {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        Icon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
            opacity: button.enabled ? 1 : 0.38
        }
    }
}
