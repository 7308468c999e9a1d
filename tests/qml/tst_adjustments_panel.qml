import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

Item {
    id: root
    width: 480
    height: 200

    property var brightnessCommits: []
    property var contrastCommits: []
    property int resets: 0

    AdjustmentsPanel {
        id: panel
        width: parent.width
        brightness: 0
        contrast: -20
        commitBrightness: (v) => { root.brightnessCommits.push(v); return true }
        commitContrast: (v) => { root.contrastCommits.push(v); return Promise.resolve(true) }
        resetAdjustments: () => { root.resets++; return true }
    }

    TestCase {
        name: "AdjustmentsPanel"
        when: windowShown

        function init() {
            root.brightnessCommits = []
            root.contrastCommits = []
        }

        function test_aDoubleClickCommitsOnlyZero() {
            const slider = findChild(panel, "contrast")
            mouseDoubleClickSequence(slider, slider.width * 0.3, slider.height / 2)
            wait(Qt.styleHints.mouseDoubleClickInterval + 100)
            compare(root.contrastCommits, [0])
            compare(findChild(panel, "contrastValue").text, "0")
            compare(slider.value, 0)
        }

        function test_aDragCommitsOnRelease() {
            const slider = findChild(panel, "brightness")
            const y = slider.height / 2
            mousePress(slider, slider.width / 2, y)
            for (let step = 1; step <= 6; ++step)
                mouseMove(slider, slider.width / 2 + step * 10, y)
            compare(root.brightnessCommits, [])
            mouseRelease(slider, slider.width / 2 + 60, y)
            compare(root.brightnessCommits.length, 1)
            verify(root.brightnessCommits[0] > 0)
            compare(findChild(panel, "brightnessValue").text, "+" + root.brightnessCommits[0])
            // A new value from the page still moves the slider after a drag.
            panel.brightness = -9
            compare(slider.value, -9)
        }

        function test_arrowKeysCommitOnceTheKeyIsLetGo() {
            panel.brightness = 4
            const slider = findChild(panel, "brightness")
            slider.forceActiveFocus()
            keyPress(Qt.Key_Right)
            keyPress(Qt.Key_Right)
            keyRelease(Qt.Key_Right)
            compare(root.brightnessCommits, [6])
            keyClick(Qt.Key_Left)
            compare(root.brightnessCommits, [6, 5])
            // The page keys and the ends go as far in one press, and commit as one step.
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_PageDown)
            compare(root.brightnessCommits.slice(2), [15, 50, -50, -50])
            compare(slider.value, -50)
        }

        function test_resetOnlyWithValuesOtherThanZero() {
            panel.brightness = 0
            panel.contrast = 0
            const reset = findChild(panel, "resetAdjustments")
            verify(!reset.enabled)
            panel.contrast = 7
            verify(reset.enabled)
            mouseClick(reset)
            compare(root.resets, 1)
            compare(findChild(panel, "contrast").value, 0)
        }

        function test_aValueSetByAScreenReaderReachesThePage() {
            panel.brightness = 0
            const slider = findChild(panel, "brightness")
            compare(AccessibleNodes.value(slider), { current: 0, minimum: -50, maximum: 50, step: 1 })
            verify(AccessibleNodes.setValue(slider, 12.4))
            compare(root.brightnessCommits, [12])
            compare(slider.value, 12)
            compare(AccessibleNodes.name(slider), "Brilho", "the value is read once, as the value")
            compare(findChild(panel, "brightnessValue").text, "+12")
            // The page's next value still moves the slider.
            panel.brightness = -3
            compare(slider.value, -3)

            panel.enabled = false
            verify(AccessibleNodes.setValue(slider, 30))
            compare(root.brightnessCommits, [12])
            compare(slider.value, -3)
            panel.enabled = true
        }
    }
}
