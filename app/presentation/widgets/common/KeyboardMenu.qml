pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
// The controls' common base: the style's own Control is not every control's base.
import QtQuick.Templates as T

// A menu that, opened from the keyboard (its opener had the keyboard focus), gives its first
// shown entry the focus, so that an entry is highlighted at once and the arrows and Return act
// from it; opened by a click, it highlights none.
Menu {
    id: menu
    // The control that opens it.
    property T.Control opener: null
    property bool openedByKeys: false

    // Asked before the menu takes the focus from its opener.
    onAboutToShow: openedByKeys = opener !== null && opener.visualFocus
    onOpened: {
        if (!openedByKeys)
            return
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry && entry.visible && entry.enabled) {
                currentIndex = i
                entry.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }
}
