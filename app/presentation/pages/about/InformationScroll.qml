pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The scrolling, width-limited column of an information screen; its children stack in it.
// It takes the screen's keys: the arrows, Page Up, Page Down, Home and End scroll it.
Flickable {
    id: scroll
    default property alias content: column.data
    property int spacing: 24
    contentHeight: frame.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    focus: true
    Keys.onPressed: (event) => event.accepted = ScrollKeys.scroll(scroll, event.key, event.modifiers)

    // Centred and at most 720 wide through anchors and layout hints rather than scripts on the
    // width: the screen's teardown resizes it, and no script may run on it then.
    ColumnLayout {
        id: frame
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 24
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            spacing: scroll.spacing
        }
    }
}
