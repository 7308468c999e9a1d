pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The frame's stack of screens. Only the Navigator changes it, through these functions; screens
// never call push or pop themselves.
StackView {
    id: stack

    function pushItem(item, immediate) {
        return stack.push(item, {}, immediate ? StackView.Immediate : StackView.PushTransition)
    }
    function replaceTop(item, immediate) {
        return stack.replace(item, {}, immediate ? StackView.Immediate : StackView.ReplaceTransition)
    }
    function replaceAllWith(item) {
        return stack.replace(null, item)
    }
    function popItem() {
        return stack.pop()
    }
    function clearAll() {
        stack.clear(StackView.Immediate)
    }
}
