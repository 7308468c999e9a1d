import QtQuick
import QtQuick.Controls
import Paginor

// The app bar's way back to the home screen. With `confirmLeave` an open document or batch
// is settled first; `fromEditForm` on the form that edits a saved PDF, which leaves an
// unchanged one without asking.
ToolButton {
    id: button
    objectName: "homeButton"
    property bool confirmLeave: false
    property bool fromEditForm: false

    Accessible.name: "Voltar ao início"
    ToolTip.visible: hovered
    ToolTip.text: "Voltar ao início"
    contentItem: Item {
        implicitWidth: 24
        implicitHeight: 24
        Icon { anchors.centerIn: parent; name: "home"; size: 24; color: AppTheme.colors.text }
    }

    LeaveDocumentFlows { id: flows }
    onClicked: flows.goToHome(button.confirmLeave, button.fromEditForm)
}
