pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A bottom sheet's rows, each {value, icon, label}, under an optional heading; a row answers
// its value.
ColumnLayout {
    id: sheet
    objectName: "sheetOptionRows"
    property string heading
    property var options: []
    signal answered(var value)

    implicitWidth: 360
    spacing: 0

    Label {
        objectName: "sheetHeading"
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        visible: sheet.heading !== ""
        text: sheet.heading
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: AppTheme.titleMedium.pixelSize
        font.weight: Font.DemiBold
        color: AppTheme.colors.text
        wrapMode: Text.Wrap
    }
    Repeater {
        model: sheet.options
        ItemDelegate {
            id: option
            required property var modelData
            objectName: "option-" + modelData.value
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData.label
            onClicked: sheet.answered(modelData.value)
            contentItem: RowLayout {
                spacing: 16
                Icon {
                    name: option.modelData.icon
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.label
                    font: AppTheme.bodyLarge
                    color: AppTheme.colors.text
                }
            }
        }
    }
}
