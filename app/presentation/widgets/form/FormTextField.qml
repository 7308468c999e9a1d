pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A labelled text field of the form over a text controller: an optional leading icon and
// fixed prefix, a character counter when it has a limit, and the message of its check, shown
// after `validate()` until the text is valid. `rule` rewrites every
// edit: function(previousText, {text, cursor, selectionStart, selectionEnd}) answering the
// same fields.
ColumnLayout {
    id: field

    property FormTextController controller
    property string label
    property string hint
    property string prefix
    property string leadingIcon
    // 0: no limit and no counter.
    property int maxLength: 0
    property var rule: null
    // The check's message for the text as it stands (bound to `input.text`), or "" when valid.
    property string checkError: ""
    property int inputHints: Qt.ImhNone
    property string error: ""
    readonly property alias input: input

    function validate() {
        error = checkError
        return error === ""
    }
    // A shown error follows the value: it goes once the value is valid, and says what is
    // wrong now while it is not. No error appears before the next `validate()`.
    onCheckErrorChanged: if (error !== "") error = checkError

    spacing: 4

    Label {
        objectName: "fieldLabel"
        Layout.fillWidth: true
        text: field.label
        font: AppTheme.bodySmall
        color: field.error !== "" ? AppTheme.colors.error
             : input.activeFocus ? AppTheme.colors.smallPrimary : AppTheme.colors.secondaryText
    }

    TextField {
        id: input
        objectName: "fieldInput"
        Layout.fillWidth: true
        property string previousText: ""

        topPadding: 12
        bottomPadding: 12
        leftPadding: 12 + (iconItem.visible ? iconItem.width + 8 : 0) + (prefixItem.visible ? prefixItem.implicitWidth + 4 : 0)
        rightPadding: 12
        placeholderText: field.hint
        placeholderTextColor: AppTheme.colors.secondaryText
        maximumLength: field.maxLength > 0 ? field.maxLength : 32767
        inputMethodHints: field.inputHints
        selectByMouse: true
        color: AppTheme.colors.text
        font: AppTheme.bodyLarge
        Accessible.name: field.label
        Accessible.description: field.error

        background: Rectangle {
            implicitHeight: 48
            radius: AppTheme.fieldRadius
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: field.error !== "" ? AppTheme.colors.error
                        : input.activeFocus ? AppTheme.colors.primary : AppTheme.colors.border
        }

        Icon {
            id: iconItem
            visible: field.leadingIcon !== ""
            name: field.leadingIcon
            size: 22
            color: AppTheme.colors.secondaryText
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            id: prefixItem
            objectName: "fieldPrefix"
            visible: field.prefix !== ""
            text: field.prefix
            font: input.font
            color: AppTheme.colors.secondaryText
            anchors.left: iconItem.visible ? iconItem.right : parent.left
            anchors.leftMargin: iconItem.visible ? 8 : 12
            anchors.verticalCenter: parent.verticalCenter
        }

        Component.onCompleted: {
            text = field.controller ? field.controller.text : ""
            previousText = text
        }

        onTextEdited: {
            if (field.rule) {
                const ruled = field.rule(previousText, {
                    text: text, cursor: cursorPosition,
                    selectionStart: selectionStart, selectionEnd: selectionEnd
                })
                if (ruled.text !== text)
                    text = ruled.text
                if (ruled.selectionStart !== ruled.selectionEnd)
                    select(ruled.selectionStart, ruled.selectionEnd)
                else
                    cursorPosition = ruled.cursor
            }
            previousText = text
            if (field.controller && field.controller.text !== text)
                field.controller.text = text
        }
    }

    Connections {
        target: field.controller
        ignoreUnknownSignals: true
        function onTextChanged() {
            if (input.text !== field.controller.text) {
                input.text = field.controller.text
                input.previousText = input.text
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: field.error !== "" || field.maxLength > 0
        spacing: 8
        Label {
            objectName: "fieldError"
            Layout.fillWidth: true
            text: field.error
            visible: text !== ""
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.colors.error
        }
        Item { Layout.fillWidth: true; visible: field.error === "" }
        Label {
            objectName: "fieldCounter"
            visible: field.maxLength > 0
            text: input.length + "/" + field.maxLength
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
            Accessible.ignored: true
        }
    }
}
