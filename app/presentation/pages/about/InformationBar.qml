import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The title bar of the information screens: a leading back (or close) button, the title and
// the trailing actions given as children.
ToolBar {
    id: bar
    property string title
    property string leadingIcon: "arrow_back"
    property string leadingTip: "Voltar"
    property bool hasLeading: true
    // The screen the bar heads: Escape there does what the leading button does.
    property Item screen: null
    default property alias actions: trailing.data
    signal leadingClicked()

    ScreenShortcut {
        screen: bar.screen
        sequences: ["Escape"]
        when: bar.hasLeading && bar.visible
        onActivated: bar.leadingClicked()
    }

    Material.background: AppTheme.colors.surface
    Material.elevation: 0
    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        spacing: 0
        ToolButton {
            objectName: "barLeading"
            visible: bar.hasLeading
            Accessible.name: bar.leadingTip
            ToolTip.visible: hovered
            ToolTip.text: bar.leadingTip
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                Icon { anchors.centerIn: parent; name: bar.leadingIcon; size: 24; color: AppTheme.colors.text }
            }
            onClicked: bar.leadingClicked()
        }
        Label {
            objectName: "barTitle"
            Layout.fillWidth: true
            Layout.leftMargin: bar.hasLeading ? 0 : 16
            text: bar.title
            elide: Text.ElideRight
            font: AppTheme.titleLarge
            color: AppTheme.colors.text
        }
        Row {
            id: trailing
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
