import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The scrolling, width-limited column of an information screen; its children stack in it.
Flickable {
    id: scroll
    default property alias content: column.data
    property int spacing: 24
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    ColumnLayout {
        id: column
        x: Math.max(16, (scroll.width - width) / 2)
        y: 24
        width: Math.min(scroll.width - 32, 720)
        spacing: scroll.spacing
    }
}
