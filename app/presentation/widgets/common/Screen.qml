pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// One screen of the window's stack: its title bar (`bar`, with `barActions` at its end and
// `belowBar` under it), its content, the busy layer over that content, and its back action,
// which the back button and Escape share.
//     Screen { title: "Sobre"; barActions: [HomeButton {}]; Label { text: "…" } }
Page {
    id: screen
    readonly property alias bar: screenBar
    property bool hasBar: true
    property alias barActions: screenBar.actions
    property alias belowBar: below.data

    // What back does: the screen goes, unless the screen leaves its own way (a flow that asks
    // first, a level to climb).
    property var backAction: null
    // Escape (and what else `backKeys` names) does what the back button does.
    property var backKeys: ["Escape"]
    property bool backKeysEnabled: true

    // While busy, a dimmed layer over the content takes every touch and shows the message.
    property alias busy: overlay.isLoading
    property alias busyMessage: overlay.message
    property alias busyCancel: overlay.cancelButton

    // Whether this screen is the one shown: no dialog or sheet over it, no screen on top of
    // it, not on its way in or out. Its keys act only then. The first screen stands inside the
    // stack's first item, not in the stack itself: the navigator knows when it is covered or
    // leaving (its depth changes with every change of the stack, so this is asked again).
    readonly property bool active: DialogPresenter.openCount === 0
        && (StackView.view === null || StackView.status === StackView.Active)
        && !(Navigator.depth >= 0 && Navigator.isCovered(screen))

    function back() {
        // A callback: QML has no property type for a function, so it is held, and called, as a value.
        const action = screen.backAction
        if (action)
            return action()
        Navigator.pop()
    }

    header: ColumnLayout {
        visible: screen.hasBar
        height: visible ? implicitHeight : 0
        spacing: 0
        ScreenBar {
            id: screenBar
            Layout.fillWidth: true
            title: screen.title
            onBackClicked: screen.back()
        }
        ColumnLayout {
            id: below
            Layout.fillWidth: true
            spacing: 0
        }
    }

    // Over the content the screen adds: a layer of its own, so the content is laid out as on
    // a plain page.
    LoadingOverlay {
        id: overlay
        anchors.fill: parent
        z: 1
    }

    // The screen's own back key, as a ScreenShortcut does it for the keys a screen adds.
    Shortcut {
        sequences: screen.backKeys
        enabled: screen.backKeysEnabled && screen.active
        onActivated: screen.back()
    }
}
