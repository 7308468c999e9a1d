pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Paginor

// The rows of a choice sheet: one stop of the Tab chain with the arrows inside it (ListKeys),
// starting at `startRow`; where the rows do not all fit, a scroll bar that stays shown says so,
// beside the rows and never over them: a row is `rowWidth` wide.
ListView {
    id: list
    // The row the keys start from (the chosen one); -1 or none starts at the first.
    property int startRow: -1
    readonly property real rowWidth: width - (bar.visible ? bar.width : 0)
    readonly property bool scrolls: contentHeight > height + 1

    clip: true
    activeFocusOnTab: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.List
    ListKeys.enabled: true
    ScrollBar.vertical: ScrollBar {
        id: bar
        objectName: "sheetListBar"
        policy: list.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        visible: list.scrolls
    }
    Component.onCompleted: if (startRow >= 0) currentIndex = startRow
}
