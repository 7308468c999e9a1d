pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// What can be done with one page of the grid; a row answers its name.
ColumnLayout {
    id: sheet
    objectName: "pageOptionsSheet"
    signal answered(var value)

    implicitWidth: 360
    spacing: 0

    Repeater {
        model: [
            { value: "edit", icon: "edit", label: "Editar página", danger: false },
            { value: "crop", icon: "crop", label: "Recortar página", danger: false },
            { value: "rotate", icon: "rotate_right", label: "Girar página", danger: false },
            { value: "delete", icon: "delete_outline", label: "Excluir página", danger: true }
        ]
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
                    color: option.modelData.danger ? AppTheme.colors.error : AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.label
                    font: AppTheme.bodyLarge
                    color: option.modelData.danger ? AppTheme.colors.error : AppTheme.colors.text
                }
            }
        }
    }
}
