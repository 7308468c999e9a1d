pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// One dot per page; the visible page's is wide and in the primary colour.
Row {
    id: dots
    property int count: 0
    property int current: 0
    spacing: 8
    Repeater {
        model: dots.count
        Rectangle {
            required property int index
            width: index === dots.current ? 24 : 8
            height: 8
            radius: 4
            color: index === dots.current ? AppTheme.colors.primary : AppTheme.colors.border
            Behavior on width { NumberAnimation { duration: 200 } }
        }
    }
}
