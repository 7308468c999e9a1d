pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The app bar's way back to the home screen. With `confirmLeave` an open document or batch
// is settled first; `fromEditForm` on the form that edits a saved PDF, which leaves an
// unchanged one without asking.
IconButton {
    id: button
    objectName: "homeButton"
    property bool confirmLeave: false
    property bool fromEditForm: false

    iconName: "home"
    tip: "Voltar ao início"

    // They name the button's screen and go with the button.
    readonly property LeaveDocumentFlows flows: LeaveFlows.makeFor(button)
    onClicked: flows.goToHome(button.confirmLeave, button.fromEditForm)
}
