pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Paginor

// One line that, when too long, keeps its beginning and its end around "…"; screen readers
// hear the prefix and the whole text.
Item {
    id: line
    property string text
    property string semanticsPrefix
    property bool monospace: false
    property color color: AppTheme.colors.text
    readonly property string shownText: cut.shown

    implicitHeight: label.implicitHeight
    implicitWidth: label.implicitWidth
    Accessible.role: Accessible.StaticText
    Accessible.name: semanticsPrefix + text

    Label {
        id: label
        objectName: "middleEllipsisLabel"
        anchors.fill: parent
        text: cut.shown
        color: line.color
        font: line.monospace ? AppTheme.monospaceBodyMedium : AppTheme.bodyMedium
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        clip: true
        Accessible.ignored: true
    }

    MiddleEllipsis {
        id: cut
        text: line.text
        font: label.font
        availableWidth: line.width > 0 ? line.width : -1
    }
}
