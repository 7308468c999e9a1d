pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The first screen: shows its child and, where the host has an app store, asks to update
// when the store holds a newer version.
Item {
    id: alert
    default property alias content: childArea.data
    required property UpgradeAlertController controller
    // The prompt is up (asked of the presenter, not yet closed by the controller).
    property bool asked: false

    Connections {
        target: alert.controller
        // Neither a tap outside nor the back action closes the prompt: only its buttons, through
        // the controller, which keeps a blocking update open.
        function onChanged() {
            if (!alert.controller.dialogOpen) {
                alert.asked = false
                return
            }
            if (alert.asked)
                return
            alert.asked = true
            DialogPresenter.ask({
                content: "qrc:/Paginor/presentation/widgets/common/UpgradeDialogContent.qml",
                contentProperties: { alert: alert.controller },
                dismissable: false,
                fitsContent: true
            })
        }
    }

    Item {
        id: childArea
        anchors.fill: parent
    }

    Component.onCompleted: controller.start()
    // The prompt goes with the first screen, as it came with it.
    Component.onDestruction: controller.later()
}
