pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A bottom sheet's rows, each {value, icon, label} and optionally `danger` (drawn in the error
// colour), under an optional heading; a row answers its value. The arrow keys step through the
// rows, as Tab does, and go round at the ends.
ColumnLayout {
    id: sheet
    objectName: "sheetOptionRows"
    property string heading
    property var options: []
    signal answered(var value)

    implicitWidth: 360
    spacing: 0
    // The sheet's keys reach the rows before one has the focus: Down takes the first one.
    Component.onCompleted: forceActiveFocus()
    Keys.onDownPressed: sheet.focusRow(0)
    Keys.onUpPressed: sheet.focusRow(rows.count - 1)

    function focusRow(index: int) {
        const row = rows.itemAt((index + rows.count) % rows.count)
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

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
        id: rows
        model: sheet.options
        ItemDelegate {
            id: option
            required property var modelData
            required property int index
            readonly property color tone: modelData.danger === true ? AppTheme.colors.error : AppTheme.colors.text
            objectName: "option-" + modelData.value
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData.label
            Keys.onDownPressed: sheet.focusRow(index + 1)
            Keys.onUpPressed: sheet.focusRow(index - 1)
            onClicked: sheet.answered(modelData.value)
            contentItem: RowLayout {
                spacing: 16
                Icon {
                    name: option.modelData.icon
                    color: option.tone
                }
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.label
                    font: AppTheme.bodyLarge
                    color: option.tone
                }
            }
        }
    }
}
