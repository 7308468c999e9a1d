pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The activities' sheet: one tick box per activity; every tick takes effect at once. "Limpar"
// empties the choice, "Incluir" and the close button close the sheet.
ColumnLayout {
    id: sheet
    objectName: "activitySheet"
    // The box's ActivitySelection.
    property ActivitySelection selection
    signal answered(var value)

    implicitWidth: 480
    spacing: 0

    SheetHeader {
        Layout.fillWidth: true
        title: "Selecione as atividades"
        onCloseRequested: sheet.answered(undefined)
    }

    SheetList {
        id: list
        objectName: "activityList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        Layout.preferredHeight: contentHeight
        Accessible.name: "Selecione as atividades"
        model: sheet.selection
        delegate: CheckDelegate {
            id: row
            required property string name
            required property bool ticked
            required property bool available
            objectName: "activity_" + name
            width: list.rowWidth
            text: name
            checkable: false
            checked: ticked
            enabled: available
            focusPolicy: Qt.ClickFocus
            background: RowHighlight { row: row }
            font: AppTheme.bodyLarge
            onClicked: sheet.selection.toggle(name)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 12
        ActionButton {
            objectName: "activitiesClear"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: "Limpar"
            emphasis: ButtonEmphasis.Outlined
            onClicked: sheet.selection.clear()
        }
        ActionButton {
            objectName: "activitiesInclude"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: "Incluir"
            emphasis: ButtonEmphasis.Filled
            enabled: sheet.selection ? sheet.selection.canInclude : false
            onClicked: sheet.answered(undefined)
        }
    }
}
