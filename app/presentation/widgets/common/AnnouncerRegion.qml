pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The window's hidden notification whose name is the latest announcement; draws nothing. It
// shows afresh with every announcement: screen readers speak a notification as it comes to
// show, and pass over a changed name of something that has not the focus. The announcement
// goes with its screen: any change of the screens clears it.
Item {
    objectName: "announcerRegion"
    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: Announcer.text
    Component.onCompleted: Announcer.attach(this)

    Connections {
        target: Navigator
        function onChanged() { Announcer.clear() }
    }
}
