pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The sheet after a batch was saved: how many files and where, then "Ver arquivos" (answers
// true: the home screen opens on that folder) or "Concluir" (answers false).
ColumnLayout {
    id: sheet
    objectName: "piedadeResultSheet"
    property string message
    signal answered(var value)

    implicitWidth: 420
    spacing: 0

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: "check_circle"
        size: 48
        color: AppTheme.colors.primary
    }
    Label {
        objectName: "resultMessage"
        Layout.topMargin: 12
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: sheet.message
        font: AppTheme.titleMedium
        color: AppTheme.colors.text
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ActionButton {
        objectName: "viewFilesButton"
        Layout.topMargin: 24
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        emphasis: ButtonEmphasis.Outlined
        text: "Ver arquivos"
        onClicked: sheet.answered(true)
    }
    ActionButton {
        objectName: "doneButton"
        Layout.topMargin: 8
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        emphasis: ButtonEmphasis.Filled
        text: "Concluir"
        onClicked: sheet.answered(false)
    }
}
