pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The document kinds' sheet: one choice per document, taking effect at once; "Incluir" and
// the close button close the sheet.
ColumnLayout {
    id: sheet
    objectName: "documentSheet"
    // The box's DocumentSelection.
    property DocumentSelection selection
    signal answered(var value)

    implicitWidth: 480
    spacing: 0

    SheetHeader {
        Layout.fillWidth: true
        title: "Selecione o documento"
        onCloseRequested: sheet.answered(undefined)
    }

    SheetList {
        id: list
        objectName: "documentList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        Layout.preferredHeight: contentHeight
        Accessible.name: "Selecione o documento"
        model: sheet.selection
        startRow: sheet.selection ? sheet.selection.chosenRow : -1
        delegate: RadioDelegate {
            id: row
            required property string name
            required property bool chosen
            objectName: "document_" + name
            width: list.rowWidth
            text: name
            checkable: false
            checked: chosen
            focusPolicy: Qt.ClickFocus
            background: RowHighlight { row: row }
            font: AppTheme.bodyLarge
            onClicked: sheet.selection.choose(name)
        }
    }

    ActionButton {
        objectName: "documentInclude"
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: "Incluir"
        emphasis: ButtonEmphasis.Filled
        enabled: sheet.selection ? sheet.selection.canInclude : false
        onClicked: sheet.answered(undefined)
    }
}
