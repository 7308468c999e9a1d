pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The body of the update prompt. Given the prompt's UpgradeAlertController as `alert`, its
// buttons answer through it, and it closes once the controller has closed the prompt.
ColumnLayout {
    id: content
    property UpgradeAlertController alert: null
    property string version: alert ? alert.version : ""
    signal update()
    signal later()
    signal answered(var value)

    onUpdate: if (alert) alert.update()
    onLater: if (alert) alert.later()
    Connections {
        target: content.alert
        function onChanged() {
            if (!content.alert.dialogOpen)
                content.answered(undefined)
        }
    }

    spacing: 0
    width: 280

    Image {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 72
        Layout.preferredHeight: 72
        source: "qrc:/Paginor/assets/images/logo512.png"
        sourceSize.width: 144
        sourceSize.height: 144
        smooth: true
        mipmap: true
    }
    Label {
        Layout.topMargin: 16
        Layout.alignment: Qt.AlignHCenter
        text: "Nova versão disponível"
        font: AppTheme.titleLarge
        color: AppTheme.colors.text
    }
    Label {
        objectName: "upgradeVersion"
        visible: content.version !== ""
        Layout.topMargin: 4
        Layout.alignment: Qt.AlignHCenter
        text: "Versão " + content.version
        font: AppTheme.bodySmall
        color: AppTheme.colors.secondaryText
    }
    Button {
        objectName: "upgradeUpdate"
        Layout.topMargin: 20
        Layout.fillWidth: true
        text: "Atualizar"
        highlighted: true
        font.capitalization: Font.MixedCase
        font.pixelSize: 16
        font.weight: Font.DemiBold
        Material.accent: AppTheme.colors.primary
        onClicked: content.update()
    }
    Button {
        objectName: "upgradeLater"
        Layout.topMargin: 8
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: "Mais tarde"
        font.capitalization: Font.MixedCase
        font.weight: Font.DemiBold
        Material.foreground: AppTheme.colors.primary
        onClicked: content.later()
    }
}
