pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    contentItem: TransientMessageCard {
        errorColor: bar.errorColor
        successColor: bar.successColor
    }

    // Each new message is spoken: the card comes to show once for a run of messages.
    readonly property string spokenText: TransientMessageQueue.currentText
    onSpokenTextChanged: if (spokenText !== "") Announcer.announce(spokenText)
}
