pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The message bar's card: the current message of the queue, its action and, for a message
// that stays, a close button.
Rectangle {
    id: card
    required property color errorColor
    required property color successColor
    objectName: "transientMessage"
    implicitHeight: Math.max(48, row.implicitHeight + 12)
    radius: AppTheme.messageRadius
    // Errors in red, successes in green, everything else in the message colour; the same
    // deep shades in both themes, as the message colour is, so the light text stays legible.
    readonly property int tone: TransientMessageQueue.currentTone
    color: tone === MessageTone.Error ? card.errorColor
         : tone === MessageTone.Success ? card.successColor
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
