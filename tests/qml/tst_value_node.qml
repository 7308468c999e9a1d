import QtQuick
import QtTest
import Paginor
import PaginorTest

// A node read as a value: a progress bar reports its counts and takes no value; a slider hands
// a value or a step to its owner, which decides what it shows.
Item {
    id: root
    width: 200
    height: 100

    property var requested: []

    ValueNode {
        id: progress
        width: 100
        height: 4
        value: 3
        to: 10
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Progresso da importação"
        Accessible.description: "3 de 10"
        onValueRequested: (value) => root.requested.push(value)
    }
    ValueNode {
        id: slider
        y: 20
        width: 48
        height: 48
        value: 50
        from: 20
        to: 80
        stepSize: 1
        activeFocusOnTab: true
        Accessible.role: Accessible.Slider
        Accessible.name: "Linha"
        onValueRequested: (value) => root.requested.push(value)
        onIncreaseRequested: root.requested.push("+")
        onDecreaseRequested: root.requested.push("-")
    }

    TestCase {
        name: "ValueNode"
        when: windowShown

        function init() { root.requested = [] }

        function test_aProgressBarReportsItsCountsAndTakesNoValue() {
            compare(AccessibleNodes.role(progress), Accessible.ProgressBar)
            compare(AccessibleNodes.name(progress), "Progresso da importação")
            compare(AccessibleNodes.description(progress), "3 de 10")
            compare(AccessibleNodes.value(progress), { current: 3, minimum: 0, maximum: 10, step: 0 })
            verify(AccessibleNodes.setValue(progress, 7))
            compare(root.requested, [])
            compare(CropFixtures.accessibleActions(progress), [])
        }

        function test_aSliderHandsValuesAndStepsToItsOwner() {
            verify(AccessibleNodes.setValue(slider, 95))
            verify(AccessibleNodes.setValue(slider, 33))
            verify(CropFixtures.runAccessibleAction(slider, "Increase"))
            verify(CropFixtures.runAccessibleAction(slider, "Decrease"))
            compare(root.requested, [80, 33, "+", "-"])
            compare(AccessibleNodes.value(slider).current, 50, "shown as its owner says")
            slider.enabled = false
            verify(AccessibleNodes.setValue(slider, 40))
            CropFixtures.runAccessibleAction(slider, "Increase")
            compare(root.requested.length, 4, "a disabled slider takes nothing")
            slider.enabled = true
        }
    }
}
