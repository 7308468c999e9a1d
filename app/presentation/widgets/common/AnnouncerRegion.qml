pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The window's hidden status item whose name is the latest announcement; draws nothing. The
// announcement goes with its screen: any change of the screens clears it.
Item {
    objectName: "announcerRegion"
    width: 1
    height: 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: Announcer.text
    Component.onCompleted: Announcer.attach(this)

    Connections {
        target: Navigator
        function onChanged() { Announcer.clear() }
    }
}
