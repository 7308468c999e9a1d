pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// One Material Design icon by its name ("delete", "photo_camera"); `size` in pixels. A
// decoration: the control that shows it carries the accessible label.
Text {
    id: icon
    property string name
    property real size: 24

    text: name
    font.family: IconFont.family
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: AppTheme.colors.text
    Accessible.ignored: true
}
