import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// The first screen: shows its child and, where the host has an app store, asks to update
// when the store holds a newer version.
Item {
    id: alert
    default property alias content: childArea.data
    readonly property alias controller: controller

    UpgradeAlertController {
        id: controller
    }

    Item {
        id: childArea
        anchors.fill: parent
    }

    Dialog {
        id: dialog
        objectName: "upgradeDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // Neither a tap outside nor the back action closes it.
        closePolicy: Popup.NoAutoClose
        visible: controller.dialogOpen
        padding: 24
        background: Rectangle {
            radius: 16
            color: AppTheme.colors.surface
        }
        contentItem: UpgradeDialogContent {
            version: controller.version
            onUpdate: controller.update()
            onLater: controller.later()
        }
    }

    Component.onCompleted: controller.start()
}
