pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A labelled drop-down of the form. `entries` holds {value, label}; `value` is the chosen
// entry's value (none shown while it is not among them, unless `shownText` names it).
// Choosing an entry emits `chosen(value)`: the owner moves `value`.
ColumnLayout {
    id: field

    property string label
    property var entries: []
    property var value
    // What the closed field shows when `value` is not one of the entries ("" shows nothing).
    property string shownText: ""
    // The check's message for `value` as it stands, or "" when valid.
    property string checkError: ""
    property string error: ""
    readonly property alias box: box

    signal chosen(var value)

    function validate() {
        error = checkError
        return error === ""
    }
    // A shown error follows the value: it goes once the value is valid, and says what is
    // wrong now while it is not. No error appears before the next `validate()`.
    onCheckErrorChanged: if (error !== "") error = checkError

    function indexOf(value) {
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].value === value)
                return i
        }
        return -1
    }

    spacing: 4

    Label {
        Layout.fillWidth: true
        text: field.label
        font: AppTheme.bodySmall
        color: field.error !== "" ? AppTheme.colors.error : AppTheme.colors.secondaryText
    }

    ComboBox {
        id: box
        objectName: "dropDown"
        Layout.fillWidth: true
        model: field.entries
        textRole: "label"
        valueRole: "value"
        currentIndex: field.indexOf(field.value)
        displayText: currentIndex >= 0 ? currentText : field.shownText
        font: AppTheme.bodyLarge
        Accessible.name: field.label
        Accessible.description: field.error
        onActivated: index => field.chosen(field.entries[index].value)
        // The style's text inside the box is a node of its own: it reads under the label too.
        Component.onCompleted: contentItem.Accessible.name = Qt.binding(() => field.label)

        // Outlined like the form's text fields: the style's own raised box has no border and
        // melts into the dark page.
        background: Rectangle {
            implicitWidth: 120
            implicitHeight: 48
            radius: AppTheme.fieldRadius
            color: "transparent"
            border.width: box.activeFocus ? 2 : 1
            border.color: field.error !== "" ? AppTheme.colors.error
                        : box.activeFocus ? AppTheme.colors.primary : AppTheme.colors.border
        }
    }

    Label {
        objectName: "fieldError"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: text !== ""
        text: field.error
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.colors.error
    }
}
