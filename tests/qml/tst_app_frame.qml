import QtQuick
import QtTest
import Paginor
import PaginorTest

// The frame as the program shows it: the splash first, then the first screen of a later run
// (onboarding done and the dark theme stored by the test runner).
Item {
    id: root
    width: 800
    height: 700

    Component {
        id: frameComponent
        AppFrame {}
    }

    TestCase {
        name: "AppFrame"
        when: windowShown

        function test_splashHandsOverToTheHomeRoute() {
            const frame = createTemporaryObject(frameComponent, root, ScreenFixtures.firstScreenControllers(root))
            verify(frame)
            compare(frame.title, "Paginor")
            // Light until the stored settings are loaded.
            verify(!frame.darkMode)

            const gate = findChild(frame.contentItem, "appInitializer")
            verify(gate)
            verify(gate.splash)
            compare(gate.splash.objectName, "splashPage")
            verify(gate.splash.verseText !== "")
            compare(gate.screen, null)

            // The splash stays its 2.2 s, then the loaded settings lead home.
            wait(1500)
            verify(gate.splash)
            tryVerify(() => gate.screen !== null, 3000)
            compare(gate.screen.objectName, "homeRoute")
            compare(gate.screen.title, "Paginor")
            compare(gate.splash, null)
            verify(frame.darkMode)
            verify(AppTheme.dark)
        }
    }
}
