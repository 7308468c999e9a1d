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
    default property alias actions: trailing.data
    signal leadingClicked()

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
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.colors.border
    }
}
