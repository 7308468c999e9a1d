pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// A desktop key of one screen, such as Escape for its back button. It acts only while that
// screen is active (see Screen.active) and never once it is gone. `when` adds the screen's
// own condition.
//     ScreenShortcut { screen: page; sequences: ["Delete"]; onActivated: page.deleteSelected() }
Shortcut {
    id: shortcut
    required property Screen screen
    property bool when: true

    enabled: shortcut.when && shortcut.screen !== null && shortcut.screen.active
}
