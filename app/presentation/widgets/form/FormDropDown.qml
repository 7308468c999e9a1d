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
        onActivated: index => {
            field.chosen(field.entries[index].value)
            // Up and Down on the closed box move the choice with no list to read: say it.
            if (!box.popup.visible)
                Announcer.announce(field.entries[index].label)
        }
        // The box reads the value it shows as its own text; the style's text inside it would be
        // a second node, whose caret a screen reader follows on Home and End ("em branco").
        Component.onCompleted: contentItem.Accessible.ignored = true

        // The open list takes the focus: its current entry has it, so that a screen reader
        // reads each entry the arrows move to, and the focus ring shows it. With nothing chosen
        // the list itself has it, and the first Down goes to the first entry.
        delegate: ItemDelegate {
            id: entry
            required property int index
            required property var modelData
            width: ListView.view.width
            text: modelData.label
            font: AppTheme.bodyLarge
            // The pointer only lights an entry up (RowHighlight): an entry that comes under a
            // resting pointer as the list opens takes no focus, and the keys go on from the
            // focused one.
            highlighted: ListView.isCurrentItem
            hoverEnabled: box.hoverEnabled
            Material.foreground: box.currentIndex === index ? AppTheme.colors.primary : AppTheme.colors.text
            background: RowHighlight { row: entry }
        }
        popup: Popup {
            objectName: "dropDownList"
            // Read as a plain part of the box that holds it, not as a dialog.
            readonly property int accessibleRole: Accessible.Pane
            property bool openedByKeys: false
            readonly property ListView entries: contentItem as ListView
            width: box.width
            height: Math.min(contentItem.implicitHeight, box.Window.height - topMargin - bottomMargin)
            topMargin: 12
            bottomMargin: 12
            padding: 0
            focus: true
            Material.elevation: 8

            onAboutToShow: {
                openedByKeys = box.visualFocus
                entries.currentIndex = box.currentIndex
                if (box.currentIndex >= 0)
                    entries.positionViewAtIndex(box.currentIndex, ListView.Center)
            }
            onOpened: {
                const current = entries.currentItem as ItemDelegate
                if (openedByKeys && current && current.activeFocus)
                    current.focusReason = Qt.TabFocusReason
            }
            // Back to the box, as it was reached, unless a click outside gave the focus to
            // another control.
            onClosed: {
                const now = box.Window.activeFocusItem
                if (now && now !== box && now.activeFocusOnTab)
                    return
                const reason = openedByKeys ? Qt.TabFocusReason : Qt.PopupFocusReason
                box.forceActiveFocus(reason)
                box.focusReason = reason
            }

            contentItem: ListView {
                objectName: "dropDownEntries"
                // None until the list opens at the chosen entry, if any.
                currentIndex: -1
                implicitHeight: contentHeight
                clip: true
                focus: true
                model: box.delegateModel
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: field.label
                ListKeys.enabled: true
                ScrollIndicator.vertical: ScrollIndicator {}
            }
        }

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
