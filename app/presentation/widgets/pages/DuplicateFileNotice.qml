pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The body of the dialog shown when the document's file name is already taken: a warning
// triangle before the title, then the question. The choices are the dialog's footer.
ColumnLayout {
    id: notice
    objectName: "duplicateFileNotice"
    signal answered(var value)

    implicitWidth: 400
    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Icon {
            objectName: "duplicateWarningIcon"
            name: "warning"
            size: 28
            color: AppTheme.colors.warning
        }
        Label {
            objectName: "duplicateTitle"
            Layout.fillWidth: true
            text: "Arquivo já existe"
            font: AppTheme.headlineSmall
            color: AppTheme.colors.text
            wrapMode: Text.Wrap
        }
    }
    Label {
        objectName: "duplicateMessage"
        Layout.fillWidth: true
        text: "Já existe um arquivo com este nome. O que deseja fazer?"
        font: AppTheme.bodyLarge
        color: AppTheme.colors.text
        wrapMode: Text.Wrap
    }
}
