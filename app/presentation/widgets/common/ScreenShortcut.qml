import QtQuick
import QtQuick.Controls
import Paginor

// A desktop key of one screen, such as Escape for its back button. It acts only while that
// screen is the one shown: not while a dialog or sheet lies over it, not while another screen
// is on top or the screen is being pushed or popped, and never once it is gone. `when` adds
// the screen's own condition.
//     ScreenShortcut { screen: page; sequences: ["Escape"]; onActivated: page.goBack() }
Shortcut {
    required property Item screen
    property bool when: true

    enabled: when && screen !== null && DialogPresenter.openCount === 0
             && (screen.StackView.view === null || screen.StackView.status === StackView.Active)
}
