pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The centred placeholder of an empty list; `icon` is a Material icon's name ("folder").
Item {
    id: empty
    property string icon
    property string title: ""
    property string subtitle: ""

    implicitWidth: column.implicitWidth + 80
    implicitHeight: column.implicitHeight + 80

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, empty.width - 80)
        spacing: 0

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 96
            height: 96
            radius: 48
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
            Icon {
                objectName: "emptyIcon"
                anchors.centerIn: parent
                name: empty.icon
                size: 48
                color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.6)
            }
        }
        Label {
            objectName: "emptyTitle"
            Layout.topMargin: 24
            Layout.fillWidth: true
            text: empty.title
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "emptySubtitle"
            visible: empty.subtitle !== ""
            Layout.topMargin: 8
            Layout.fillWidth: true
            text: empty.subtitle
            font: AppTheme.bodyMedium
            color: AppTheme.colors.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
