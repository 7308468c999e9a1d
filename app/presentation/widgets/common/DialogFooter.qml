pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// A dialog's buttons at its end, left to right in the order given; each is
// {label, value, emphasis, destructive, enabled}. The filled one is the dialog's own: Return
// and Enter press it (pressDefault), as a click does.
Item {
    id: footer
    objectName: "dialogFooter"
    property var buttons: []
    signal chosen(var value)

    // Presses the filled button when it is enabled; true when the footer has one, so that the
    // key is the dialog's even while that button waits for valid input.
    function pressDefault() {
        const emphasised = footer.buttons.find(button => button.emphasis === ButtonEmphasis.Filled)
        if (!emphasised)
            return false
        if (emphasised.enabled !== false)
            footer.chosen(emphasised.value)
        return true
    }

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
                emphasis: modelData.emphasis ?? ButtonEmphasis.Text
                destructive: !!modelData.destructive
                enabled: modelData.enabled !== false
                onClicked: footer.chosen(modelData.value)
            }
        }
    }
}
