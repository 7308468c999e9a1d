pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// One screen of the window's stack: its title bar (`bar`, with `barActions` at its end and
// `belowBar` under it), its content, the busy layer over that content, and its back action,
// which the back button and Escape share.
//     Screen { title: "Sobre"; barActions: [HomeButton {}]; Label { text: "…" } }
// On arrival the focus goes to `firstFocus` (else the first control after the bar) and a screen
// reader speaks the screen's title with it, then `summary`: what a sighted user reads at a
// glance (a position, counts, a result).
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

    property Item firstFocus: null
    property string summary: ""
    Accessible.name: screenBar.title !== "" ? screenBar.title : screen.title
    Accessible.description: screen.summary

    // While busy, a dimmed layer over the content takes every touch and shows the message.
    property alias busy: overlay.isLoading
    property alias busyMessage: overlay.message
    property alias busyCancel: overlay.cancelButton
    // The busy message is spoken as it comes and as it changes ("Reconhecendo texto (2 de 3)"),
    // while no screen stands over this one: the editor over the page grid makes the grid busy
    // with every edit, and its "Processando..." would drown what the editor says.
    readonly property string spokenBusyMessage: screen.busy && !screen.covered ? screen.busyMessage : ""
    readonly property bool covered: Navigator.depth >= 0 && Navigator.isCovered(screen)
    onSpokenBusyMessageChanged: if (spokenBusyMessage !== "") Announcer.announce(spokenBusyMessage)

    // Whether this screen is the one shown: no dialog or sheet over it, no screen on top of
    // it, not on its way in or out. Its keys act only then. The first screen stands inside the
    // stack's first item, not in the stack itself: the navigator knows when it is covered or
    // leaving (its depth changes with every change of the stack, so this is asked again).
    readonly property bool active: DialogPresenter.openCount === 0
        && (StackView.view === null || StackView.status === StackView.Active)
        && !screen.covered

    // Once shown and at rest: the focus moves in, unless it is already inside the screen (back
    // from the screen above, after a dialog, or where the screen put it). Once per arrival.
    property bool arrived: false
    onActiveChanged: screen.settleArrival()
    Component.onCompleted: screen.settleArrival()
    function settleArrival() {
        if (!screen.active) {
            screen.arrived = false
            screen.summaryAwaited = false
            arrivalRetry.tries = 0
        }
        else if (!screen.arrived)
            Qt.callLater(screen.arrive) // qmllint disable type
    }
    function arrive() {
        if (!screen.active || screen.arrived)
            return
        const focused = screen.Window.activeFocusItem
        const inside = focused && focused !== screen && screen.holds(screen, focused)
        // Not as from the keyboard: no ring shows, and Return keeps to the screen's own use.
        if (!inside) {
            const first = screen.leadControl()
            // A screen put in at once is not shown yet: its controls are tried again.
            if ((!first || !first.visible) && arrivalRetry.tries < 40) {
                arrivalRetry.tries += 1
                arrivalRetry.start()
                return
            }
            if (first)
                first.forceActiveFocus(Qt.OtherFocusReason)
            screen.barFallback = first && screen.holds(screenBar, first) ? first : null
        }
        screen.arrived = true
        if (screen.summary !== "")
            Announcer.announce(screen.summary)
        else
            screen.summaryAwaited = true
    }
    function leadControl() {
        return screen.firstFocus && screen.firstFocus.visible && screen.firstFocus.enabled
            ? screen.firstFocus : screen.firstControl()
    }
    // A screen that had nothing to focus in its content on arrival (its controls off while a
    // batch is read) went to its bar; once at rest, the focus goes on into the content, also
    // where the focused control went away meanwhile. Screens call it too when they know such
    // a spell has ended.
    property Item barFallback: null
    Connections {
        // Once the user moves the focus on, it is theirs.
        target: screen.barFallback
        function onActiveFocusChanged() {
            if (screen.barFallback && !screen.barFallback.activeFocus)
                screen.barFallback = null
        }
    }
    onBusyChanged: if (!screen.busy) Qt.callLater(screen.refocusIfLost) // qmllint disable type
    function refocusIfLost() {
        if (!screen.active || !screen.arrived)
            return
        const focused = screen.Window.activeFocusItem
        const kept = focused && focused !== screen && screen.holds(screen, focused) && focused.visible
            && focused.enabled
        if (kept && focused !== screen.barFallback)
            return
        const first = screen.leadControl()
        if (first && (!kept || !screen.holds(screenBar, first)))
            first.forceActiveFocus(Qt.OtherFocusReason)
        if (first && !screen.holds(screenBar, first))
            screen.barFallback = null
    }
    Timer {
        id: arrivalRetry
        property int tries: 0
        interval: 50
        onTriggered: screen.arrive()
    }
    // A summary still being worked out on arrival (a list loading) is spoken once known.
    property bool summaryAwaited: false
    onSummaryChanged: {
        if (screen.summaryAwaited && screen.active && screen.summary !== "") {
            screen.summaryAwaited = false
            Announcer.announce(screen.summary)
        }
    }
    // The first control of the content that Tab reaches, else the bar's first.
    function firstControl() {
        return screen.controlWhere(() => true) || screen.controlWhere(() => true, true)
    }
    function holds(outer, item) {
        for (let above = item; above; above = above.parent) {
            if (above === outer)
                return true
        }
        return false
    }
    // The first control of the content (or of the bar too), in the order of the items, that
    // `accepts` takes; else null.
    function controlWhere(accepts, withBar) {
        const visit = item => {
            if (!item.visible || !item.enabled)
                return null
            if (item !== screen && item.activeFocusOnTab && (withBar || !screen.holds(screenBar, item))
                    && accepts(item))
                return item
            const children = item.children
            for (let index = 0; index < children.length; ++index) {
                const found = visit(children[index])
                if (found)
                    return found
            }
            return null
        }
        return visit(screen)
    }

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
