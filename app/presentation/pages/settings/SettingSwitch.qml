pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A settings row with a switch that always shows the stored value `on`: a tap only asks
// (`requested(wanted)`), and the switch goes back to following `on`, so a change the owner
// refuses (terms declined) leaves it as it was.
ItemDelegate {
    id: row
    property string iconName
    property string title
    property string subtitle
    property bool on: false
    signal requested(bool wanted)

    Accessible.name: title
    padding: 12
    onClicked: row.requested(!row.on)

    contentItem: RowLayout {
        spacing: 16
        Icon {
            visible: row.iconName !== ""
            name: row.iconName
            size: 24
            color: AppTheme.colors.secondaryText
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge
                color: AppTheme.colors.text
            }
            Label {
                objectName: "switchSubtitle"
                Layout.fillWidth: true
                visible: text !== ""
                text: row.subtitle
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.colors.text
                opacity: 0.6
            }
        }
        Switch {
            objectName: "switch"
            checked: row.on
            Accessible.name: row.title
            // The toggle only asks: the switch follows `on` again at once.
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => row.on)
                row.requested(wanted)
            }
        }
    }
}
