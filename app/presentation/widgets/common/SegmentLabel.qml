pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A segment's icon and label, centred in the segment with room at its ends; a label longer
// than the segment is cut short.
Item {
    id: label
    property string iconName: ""
    property string text: ""

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight
    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 24)
        spacing: 8
        Icon {
            objectName: "segmentIcon"
            visible: label.iconName !== ""
            name: label.iconName
            size: 18
            color: AppTheme.colors.text
        }
        Label {
            // The segment carries the name.
            Accessible.ignored: true
            Layout.fillWidth: true
            text: label.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: AppTheme.labelLarge.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
        }
    }
}
