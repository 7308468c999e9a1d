pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// A saved file's kind: an image (sky blue) or a PDF (red), in a rounded box of that colour
// at 10 % unless `boxed` is off.
Rectangle {
    id: kind
    property bool isImage: false
    property int size: 22
    property int inset: 10
    property bool boxed: true
    readonly property color tone: isImage ? "#0EA5E9" : "#EF4444"

    implicitWidth: size + 2 * (boxed ? inset : 0)
    implicitHeight: implicitWidth
    radius: 10
    color: boxed ? Qt.rgba(tone.r, tone.g, tone.b, 0.10) : "transparent"
    Icon {
        anchors.centerIn: parent
        name: kind.isImage ? "image" : "picture_as_pdf"
        size: kind.size
        color: kind.tone
    }
}
