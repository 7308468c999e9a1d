pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
// The controls' common base: the style's own Control is not every control's base.
import QtQuick.Templates as T
import Paginor

// A menu that, opened from the keyboard (its opener had the keyboard focus), gives its first
// shown entry the focus, so that an entry is highlighted at once and the arrows and Return act
// from it; opened by a click, it highlights none, and the first arrow press picks an entry
// (Down and Home the first one, Up and End the last). It is as wide as its widest entry and
// opens whole inside the window, under its opener (`openBelowOpener()`). Escape gives the
// focus straight back to the opener before the menu closes: closed by the popup itself, the
// focus passed by the window and the screen on its way back, and a screen reader said them
// again before the opener.
Menu {
    id: menu
    // The control that opens it.
    property T.Control opener: null
    property bool openedByKeys: false
    // Ends under the opener's right edge where it fits (it grows into the opener's row).
    property bool endFirst: false

    // The narrowest it gets, whatever its entries.
    property real minimumWidth: 200
    readonly property ListView entries: contentItem as ListView

    margins: 8
    width: {
        let widest = minimumWidth
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return MenuPlacement.width(widest, opener ? opener.Window.width : 0, margins)
    }

    // Opens under the opener, starting at its left edge where it fits, else ending at its right
    // edge (the other way round when `endFirst`).
    function openBelowOpener() {
        if (!opener || !parent) {
            open()
            return
        }
        const corner = opener.mapToItem(null, 0, 0)
        const left = MenuPlacement.x(corner.x, corner.x + opener.width, width, opener.Window.width, margins,
                                       endFirst)
        const at = parent.mapFromItem(null, left, corner.y + opener.height)
        x = at.x
        y = at.y
        open()
    }

    // Whether each entry can take the highlight.
    function usableEntries(): list<bool> {
        const usable = []
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            usable.push(!!entry && entry.visible && entry.enabled)
        }
        return usable
    }

    function closeToOpener() {
        if (opener && opener.visible && opener.enabled)
            opener.forceActiveFocus(openedByKeys ? Qt.TabFocusReason : Qt.PopupFocusReason)
        close()
        // As the popup's own Escape leaves it: the next opening by a click highlights nothing.
        currentIndex = -1
    }

    function highlight(index: int) {
        const entry = itemAt(index) as T.Control
        if (!entry)
            return
        currentIndex = index
        entry.forceActiveFocus(Qt.TabFocusReason)
        // An entry the menu had already focused keeps the reason it had.
        entry.focusReason = Qt.TabFocusReason
    }

    // Asked before the menu takes the focus from its opener.
    onAboutToShow: openedByKeys = opener !== null && opener.visualFocus
    onOpened: {
        if (openedByKeys)
            highlight(ListKeys.columnTarget(Qt.Key_Home, -1, usableEntries()))
        else
            entries.forceActiveFocus(Qt.PopupFocusReason)
    }

    // The style's list of entries, which takes the arrow keys first.
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height
                                   : false
        clip: true
        currentIndex: menu.currentIndex
        focus: true
        ScrollIndicator.vertical: ScrollIndicator {}

        // Escape comes here as a key, ahead of the popup's own shortcut and the screen's.
        Keys.onShortcutOverride: (event) => event.accepted = event.key === Qt.Key_Escape
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Escape) {
                menu.closeToOpener()
                event.accepted = true
                return
            }
            const next = event.modifiers === Qt.NoModifier
                ? ListKeys.columnTarget(event.key, menu.currentIndex, menu.usableEntries()) : -1
            if (next < 0) {
                event.accepted = false
                return
            }
            menu.highlight(next)
            event.accepted = true
        }
    }
}
