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

    ListView {
        objectName: "documentList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        Layout.preferredHeight: contentHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sheet.selection
        ScrollBar.vertical: ScrollBar {}
        delegate: RadioDelegate {
            required property string name
            required property bool chosen
            objectName: "document_" + name
            width: ListView.view.width
            text: name
            checkable: false
            checked: chosen
            focusPolicy: Qt.StrongFocus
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
