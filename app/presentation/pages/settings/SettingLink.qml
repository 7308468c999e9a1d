pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A settings row that opens something: icon, title, optional subtitle and a chevron.
ItemDelegate {
    id: row
    property string iconName
    property string title
    property string subtitle
    property bool chevron: true
    property color accent: AppTheme.colors.text

    Accessible.name: title
    padding: 12
    // Tab stops on it, and Return or Space opens it (a delegate takes no focus by default).
    focusPolicy: Qt.StrongFocus

    contentItem: RowLayout {
        spacing: 16
        Icon {
            visible: row.iconName !== ""
            name: row.iconName
            size: 24
            color: row.accent === AppTheme.colors.text ? AppTheme.colors.secondaryText : row.accent
            opacity: row.enabled ? 1 : 0.38
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge
                color: row.accent
                opacity: row.enabled ? 1 : 0.38
            }
            Label {
                objectName: "linkSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: row.subtitle
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.colors.secondaryText
            }
        }
        Icon {
            visible: row.chevron
            name: "chevron_right"
            size: 24
            color: AppTheme.colors.secondaryText
        }
    }
}
