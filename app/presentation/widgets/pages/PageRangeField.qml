pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The field where a selection is typed as page ranges ("1, 3-5"); Enter or the check
// button selects them. It follows the selection made elsewhere.
ColumnLayout {
    id: field

    property int pageCount: 0
    // Sorted 0-based positions of the selected pages.
    property var selected: []
    readonly property PageRangeFieldState state: fieldState

    // The 0-based positions of a submitted text, ascending.
    signal select(var positions)

    spacing: 2

    PageRangeFieldState {
        id: fieldState
        pageCount: field.pageCount
        selected: field.selected
        onSelect: (positions) => field.select(positions)
        onTextChanged: if (input.text !== text) input.text = text
    }

    TextField {
        id: input
        objectName: "pageRangeInput"
        Layout.fillWidth: true
        topPadding: 8
        bottomPadding: 8
        leftPadding: 12
        rightPadding: submitButton.width + 4
        placeholderText: "Páginas: 1, 3-5"
        Accessible.name: "Páginas"
        text: fieldState.text
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeyDone
        color: AppTheme.colors.text
        font: AppTheme.bodyMedium
        onTextEdited: fieldState.edit(text)
        onAccepted: fieldState.submit()

        background: Rectangle {
            implicitHeight: 40
            radius: 6
            color: "transparent"
            border.width: input.activeFocus ? 2 : 1
            border.color: fieldState.hasError ? AppTheme.colors.error
                        : input.activeFocus ? AppTheme.colors.primary : AppTheme.colors.border
        }

        ToolButton {
            id: submitButton
            objectName: "pageRangeSubmit"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            enabled: field.enabled
            onClicked: fieldState.submit()
            Accessible.name: "Selecionar estas páginas"
            ToolTip.visible: hovered
            ToolTip.text: "Selecionar estas páginas"
            ToolTip.delay: 500
            contentItem: Icon {
                name: "check"
                size: 22
                color: AppTheme.colors.primary
            }
        }
    }

    Label {
        objectName: "pageRangeError"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        visible: fieldState.hasError
        text: fieldState.error
        textFormat: Text.PlainText
        color: AppTheme.colors.error
        font: AppTheme.bodySmall
        wrapMode: Text.Wrap
    }
}
