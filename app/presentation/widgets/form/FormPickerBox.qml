pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A tappable box of the form that opens a choice sheet: its label, what was chosen or a hint
// in the hint colour, a drop-down arrow, and an error line shown whenever `error` is set.
ColumnLayout {
    id: field

    property string label
    property string text
    property string hint
    property string error

    signal clicked()

    spacing: 4

    AbstractButton {
        id: button
        objectName: "pickerBox"
        Layout.fillWidth: true
        implicitHeight: Math.max(56, implicitContentHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.name: field.label + ": " + (field.text !== "" ? field.text : field.hint)
        Accessible.description: field.error
        onClicked: field.clicked()

        background: Rectangle {
            radius: 12
            color: button.down ? AppTheme.colors.divider : "transparent"
            border.width: button.activeFocus ? 2 : 1
            border.color: field.error !== "" ? AppTheme.colors.error
                        : button.activeFocus ? AppTheme.colors.primary : AppTheme.colors.border
        }

        contentItem: RowLayout {
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: field.label
                    font: AppTheme.bodySmall
                    color: field.error !== "" ? AppTheme.colors.error : AppTheme.colors.secondaryText
                }
                Label {
                    objectName: "pickerText"
                    Layout.fillWidth: true
                    text: field.text !== "" ? field.text : field.hint
                    elide: Text.ElideRight
                    font: AppTheme.bodyLarge
                    color: field.text !== "" ? AppTheme.colors.text : AppTheme.colors.secondaryText
                }
            }
            Icon {
                Layout.rightMargin: 8
                name: "arrow_drop_down"
                color: AppTheme.colors.secondaryText
            }
        }
    }

    Label {
        objectName: "pickerError"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: text !== ""
        text: field.error
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.colors.error
    }
}
