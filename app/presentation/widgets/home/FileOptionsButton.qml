pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The vertical three-dot button of a file row and its menu; `entries` come from
// FileMenuEntries, `chosen(action)` tells which one was picked (a FileMenuEntries action). `subject` names the file it
// acts on for assistive technology, so that each row's button tells which file it is for.
ToolButton {
    id: button
    objectName: "fileOptionsButton"
    property var entries: []
    property int iconSize: 18
    property int gap: 12
    property string tip: "Opções do arquivo"
    property string subject
    signal chosen(int action)

    Accessible.name: subject !== "" ? "Opções de " + subject : tip !== "" ? tip : "Opções"
    ToolTip.visible: tip !== "" && hovered
    ToolTip.text: tip
    contentItem: Item {
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
        Icon {
            anchors.centerIn: parent
            name: "more_vert"
            size: button.iconSize
            color: Qt.rgba(AppTheme.colors.text.r, AppTheme.colors.text.g, AppTheme.colors.text.b, 0.6)
        }
    }
    onClicked: menu.openBelowOpener()

    KeyboardMenu {
        id: menu
        objectName: "fileOptionsMenu"
        opener: button
        // Below the button, its right edge on the button's, so it grows into the row.
        endFirst: true
        Repeater {
            model: button.entries
            KeyboardMenuItem {
                id: item
                required property var modelData
                objectName: "menuEntry_" + modelData.name
                implicitHeight: 48
                text: modelData.label
                readonly property color tone: modelData.destructive ? AppTheme.colors.error : AppTheme.colors.text
                contentItem: RowLayout {
                    spacing: button.gap
                    Icon {
                        name: item.modelData.icon
                        size: 20
                        color: item.tone
                    }
                    Label {
                        Layout.fillWidth: true
                        text: item.modelData.label
                        font: AppTheme.bodyMedium
                        color: item.tone
                    }
                }
                onTriggered: button.chosen(modelData.value)
            }
        }
    }
}
