pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The window's transient message: floating at the bottom, one at a time from the queue. A
// popup of its own above every other, so that a message raised while a dialog or a sheet is
// open shows over it at once; it takes no focus and leaves the rest of the window to the
// popups and screens under it.
Popup {
    id: bar
    objectName: "transientMessageBar"
    readonly property color errorColor: AppTheme.lightTheme().error
    readonly property color successColor: "#15803D"

    z: 1000
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    margins: 0
    width: parent ? Math.min(parent.width - 32, 600) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    visible: TransientMessageQueue.hasCurrent
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    // Gone at once: its text is already the next message's, or none.
    exit: Transition {}
    background: null

    // Sized by the popup; the popup takes its height from the card's implicit one (binding
    // the popup's height to its content's crashes Qt 6.4 while the frame is made).
    contentItem: Rectangle {
        id: card
        objectName: "transientMessage"
        implicitHeight: Math.max(48, row.implicitHeight + 12)
        radius: AppTheme.messageRadius
        // Errors in red, successes in green, everything else in the message colour; the same
        // deep shades in both themes, as the message colour is, so the light text stays legible.
        readonly property string tone: TransientMessageQueue.currentTone
        color: tone === "error" ? bar.errorColor
             : tone === "success" ? bar.successColor
             : AppTheme.colors.messageBackground
        // The dark theme's sheets and dialogs have the message's own colour: an edge keeps it apart.
        border.width: AppTheme.dark ? 1 : 0
        border.color: AppTheme.colors.border

        Accessible.role: Accessible.AlertMessage
        Accessible.name: TransientMessageQueue.currentText

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 8

            Label {
                id: messageText
                objectName: "transientMessageText"
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                text: TransientMessageQueue.currentText
                color: AppTheme.colors.messageText
                font: AppTheme.bodyMedium
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "transientMessageAction"
                visible: TransientMessageQueue.currentActionLabel !== ""
                flat: true
                text: TransientMessageQueue.currentActionLabel
                font.capitalization: Font.MixedCase
                font.weight: Font.DemiBold
                Material.foreground: AppTheme.darkTheme().primary
                onClicked: TransientMessageQueue.triggerAction()
            }
            // A message that stays needs a way to put it away.
            ToolButton {
                objectName: "transientMessageClose"
                visible: TransientMessageQueue.currentStays
                Accessible.name: "Fechar"
                ToolTip.visible: hovered
                ToolTip.text: "Fechar"
                onClicked: TransientMessageQueue.dismiss()
                contentItem: Item {
                    implicitWidth: 16
                    implicitHeight: 16
                    Repeater {
                        model: [45, -45]
                        Rectangle {
                            required property real modelData
                            anchors.centerIn: parent
                            width: 16
                            height: 2
                            radius: 1
                            rotation: modelData
                            color: AppTheme.colors.messageText
                        }
                    }
                }
            }
        }
    }
}
