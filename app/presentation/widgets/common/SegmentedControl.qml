import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// Two or more segments side by side, exactly one selected. `segments` holds {value, label} and
// optionally an `icon` name shown before the label; with `checkMark` the selected segment
// shows a check mark in place of its icon. Choosing another segment emits `chosen(value)`:
// the owner moves `current`.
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
                objectName: "segment_" + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                checkable: false
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected
                background: Rectangle {
                    color: segment.selected ? AppTheme.colors.chipSelected
                                            : (segment.down ? AppTheme.colors.divider : "transparent")
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: AppTheme.colors.border
                    }
                }
                readonly property string iconName: selected && control.checkMark ? "check"
                                                                                   : (modelData.icon || "")
                contentItem: Item {
                    implicitWidth: segmentRow.implicitWidth + 24
                    implicitHeight: segmentRow.implicitHeight
                    RowLayout {
                        id: segmentRow
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - 24)
                        spacing: 8
                        Icon {
                            objectName: "segmentIcon"
                            visible: segment.iconName !== ""
                            name: segment.iconName
                            size: 18
                            color: AppTheme.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: segment.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            font.pixelSize: AppTheme.labelLarge.pixelSize
                            font.weight: Font.DemiBold
                            color: AppTheme.colors.text
                        }
                    }
                }
                onClicked: if (!selected) control.chosen(modelData.value)
            }
        }
    }
}
