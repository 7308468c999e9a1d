pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// Shown while the content pass of a search runs. Announced once by assistive technology as
// an alert; its own text is not read a second time.
ColumnLayout {
    id: indicator
    objectName: "contentSearchIndicator"
    spacing: 6
    Accessible.role: Accessible.AlertMessage
    Accessible.name: "Buscando no conteúdo…"

    ProgressBar {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.preferredHeight: 2
        indeterminate: true
        Accessible.ignored: true
    }
    Label {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        text: "Buscando no conteúdo…"
        font: AppTheme.bodySmall
        color: AppTheme.colors.secondaryText
        Accessible.ignored: true
    }
}
