import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// The listener inside stacked screens: a screen covered by another shows its error only
// when it is back on top.
Item {
    id: root
    width: 600
    height: 500

    QtObject {
        id: holder
        property var uiError: null
        signal changed()
        function raise(message, retryable) {
            uiError = { message: message, retryable: retryable }
            changed()
        }
        function clearUiError() { uiError = null }
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {
            UiErrorListener {
                id: listener
                listenable: holder
                retry: function() { root.retries++ }
            }
        }
    }
    property int retries: 0

    Component { id: coverComponent; Rectangle { color: "white" } }

    TransientMessageBar {}

    TestCase {
        name: "UiErrorListener"
        when: windowShown

        function cleanup() { TransientMessageQueue.clear() }

        function test_errorWhileCoveredIsShownWhenBack() {
            stack.push(coverComponent, {}, StackView.Immediate)
            tryVerify(() => !listener.visible)
            holder.raise("Erro enquanto coberta", false)
            verify(!TransientMessageQueue.hasCurrent)
            verify(holder.uiError !== null)

            stack.pop(StackView.Immediate)
            tryVerify(() => TransientMessageQueue.hasCurrent)
            compare(TransientMessageQueue.currentText, "Erro enquanto coberta")
            compare(holder.uiError, null)
            compare(findChild(root, "transientMessageText").text, "Erro enquanto coberta")
        }

        function test_retryableErrorCarriesTheRetryAction() {
            holder.raise("Sem espaço no aparelho.", true)
            const action = findChild(root, "transientMessageAction")
            tryVerify(() => action.visible)
            compare(action.text, "Tentar novamente")
            verify(findChild(root, "transientMessageClose").visible)
            mouseClick(action)
            compare(root.retries, 1)
            verify(!TransientMessageQueue.hasCurrent)
        }
    }
}
