pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// Two or more segments side by side, exactly one selected. `segments` holds {value, label},
// optionally an `icon` name shown before the label and a `name` that the segment's object name
// takes in place of the value (an enumerator's number says little); with `checkMark` the
// selected segment shows a check mark in place of its icon. Choosing another segment emits
// `chosen(value)`: the owner moves `current`.
Rectangle {
    id: control
    property var segments: []
    property var current
    property bool checkMark: false
    signal chosen(var value)

    implicitHeight: 40
    implicitWidth: row.implicitWidth
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: AppTheme.colors.border
    clip: true

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: control.segments
            AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: modelData.value === control.current
                objectName: "segment_" + (modelData.name || modelData.value)
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                // The owner moves `current`: a click of its own checks nothing.
                checkable: false
                checked: selected
                // One of a group, of which one is chosen (QuickItemAccessible reads it).
                readonly property int accessibleRole: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected
                readonly property bool isFirst: index === 0
                readonly property bool isLast: index === control.segments.length - 1
                readonly property color fill: selected ? AppTheme.colors.chipSelected
                                                       : (down ? AppTheme.colors.divider : "transparent")
                // Inside the outline; the end segments follow its rounded ends (a clip would
                // only cut the square box). Their two shapes are drawn opaque and laid over the
                // segment once, so a see-through fill is not doubled where they meet.
                background: Item {
                    Item {
                        anchors.fill: parent
                        anchors.topMargin: control.border.width
                        anchors.bottomMargin: control.border.width
                        anchors.leftMargin: segment.isFirst ? control.border.width : 0
                        anchors.rightMargin: segment.isLast ? control.border.width : 0
                        opacity: segment.fill.a
                        layer.enabled: segment.fill.a > 0 && segment.fill.a < 1
                        Rectangle {
                            anchors.fill: parent
                            radius: segment.isFirst || segment.isLast ? height / 2 : 0
                            color: Qt.rgba(segment.fill.r, segment.fill.g, segment.fill.b, 1)
                        }
                        // The inner half of an end segment stays square.
                        Rectangle {
                            visible: segment.isFirst !== segment.isLast
                            x: segment.isFirst ? parent.width / 2 : 0
                            width: parent.width / 2
                            height: parent.height
                            color: Qt.rgba(segment.fill.r, segment.fill.g, segment.fill.b, 1)
                        }
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: AppTheme.colors.border
                    }
                }
                readonly property string iconName: selected && control.checkMark ? "check"
                                                                                   : (modelData.icon || "")
                contentItem: SegmentLabel {
                    iconName: segment.iconName
                    text: segment.modelData.label
                }
                onClicked: if (!selected) control.chosen(modelData.value)
            }
        }
    }
}
