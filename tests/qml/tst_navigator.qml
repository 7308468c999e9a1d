import QtQuick
import QtTest
import Paginor

// Screens pushed from QML await what they are popped with.
Item {
    id: root
    width: 400
    height: 400

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: pickerScreen
        Rectangle {
            required property string question
            objectName: question
            color: "white"
        }
    }

    TestCase {
        name: "Navigator"
        when: windowShown

        function test_pushFromQmlAnswersThePoppedValue() {
            Navigator.attach(stack)
            let result = "unset"
            Navigator.push(pickerScreen, { question: "qual?" }).then(value => result = value)
            compare(Navigator.depth, 2)
            compare(stack.currentItem.objectName, "qual?")
            Navigator.pop({ chosen: 3 })
            tryVerify(() => result !== "unset")
            compare(result.chosen, 3)
            compare(Navigator.depth, 1)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "start")
        }
    }
}
