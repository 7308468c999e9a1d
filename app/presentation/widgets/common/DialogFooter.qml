pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts

// A dialog's buttons at its end, left to right in the order given; each is
// {label, value, emphasis, destructive, enabled}.
Item {
    id: footer
    objectName: "dialogFooter"
    property var buttons: []
    signal chosen(var value)

    visible: buttons.length > 0
    implicitWidth: row.implicitWidth + 32
    implicitHeight: visible ? row.implicitHeight + 16 : 0

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 8
        layoutDirection: Qt.LeftToRight
        spacing: 8

        Item { Layout.fillWidth: true }
        Repeater {
            model: footer.buttons
            ActionButton {
                required property var modelData
                required property int index
                objectName: "dialogButton" + index
                text: modelData.label
                emphasis: modelData.emphasis || "text"
                destructive: !!modelData.destructive
                enabled: modelData.enabled !== false
                onClicked: footer.chosen(modelData.value)
            }
        }
    }
}
