import QtQuick
import QtQuick.Controls

// The frame's stack of screens. Only the Navigator changes it, through these functions; screens
// never call push or pop themselves.
StackView {
    id: stack

    function pushItem(item) {
        return stack.push(item)
    }
    function replaceTop(item) {
        return stack.replace(item)
    }
    function replaceAllWith(item) {
        return stack.replace(null, item)
    }
    function popItem() {
        return stack.pop()
    }
}
