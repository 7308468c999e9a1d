pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The closing card of the terms and the privacy policy.
Rectangle {
    id: card
    objectName: "informationFooter"
    implicitHeight: column.implicitHeight + 40
    radius: AppTheme.cardRadius
    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.2)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 8
        Icon { Layout.alignment: Qt.AlignHCenter; name: "favorite"; size: 28; color: AppTheme.colors.primary }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Desenvolvido com carinho para a irmandade"
            font.pixelSize: AppTheme.bodyMedium.pixelSize
            font.italic: true
            color: AppTheme.colors.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "A Paz de Deus"
            font.pixelSize: AppTheme.bodyMedium.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.primary
        }
    }
}
