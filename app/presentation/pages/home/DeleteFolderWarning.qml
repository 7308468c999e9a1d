pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The warning line under the folder-delete question, in the error colour.
RowLayout {
    id: warning
    property string text
    signal answered(var value)
    spacing: 8

    Icon {
        Layout.alignment: Qt.AlignTop
        name: "warning"
        size: 20
        color: AppTheme.colors.error
    }
    Label {
        objectName: "deleteFolderWarning"
        Layout.fillWidth: true
        text: warning.text
        font: AppTheme.bodyMedium
        color: AppTheme.colors.error
        wrapMode: Text.Wrap
    }
}
