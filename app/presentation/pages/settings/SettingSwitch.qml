pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A settings row with a switch that always shows the stored value `on`: a tap only asks
// (`requested(wanted)`), and the switch keeps following `on`, so a change the owner refuses
// (terms declined) leaves it as it was, and is not told twice as a flip and a flip back.
// `hint` is read with the switch: what a change does besides (the terms open).
ItemDelegate {
    id: row
    property string iconName
    property string title
    property string subtitle
    property bool on: false
    property string hint: ""
    // The switch itself (where a screen's focus may start).
    property Item control: null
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
            // A click or Space only asks; `checked` stays bound to `on`. A check box for
            // assistive technology, as a checkable switch is (QuickItemAccessible reads it).
            checkable: false
            checked: row.on
            readonly property int accessibleRole: Accessible.CheckBox
            Accessible.name: row.title
            Accessible.description: row.hint
            onClicked: row.requested(!row.on)
            // A drag of the handle sets `checked` itself (and clicks as well): it follows `on`
            // again at once.
            onToggled: checked = Qt.binding(() => row.on)
            Component.onCompleted: row.control = this
        }
    }
}
