pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The sheet of the document types: a header with its close button, one single-choice entry a
// type, and "Incluir". A choice goes to the selector at once; both buttons only close.
ColumnLayout {
    id: sheet
    objectName: "piedadeDocumentSheet"
    property PiedadeDocumentSelectorState selector: null
    signal answered(var value)

    // The row of the type named `name`, or -1.
    function rowOf(name: string): int {
        const types = selector ? selector.types : []
        for (let row = 0; row < types.length; ++row) {
            if (types[row].name === name)
                return row
        }
        return -1
    }

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            objectName: "piedadeSheetTitle"
            Layout.fillWidth: true
            text: "Selecione o documento"
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.DemiBold
            color: AppTheme.colors.text
            wrapMode: Text.Wrap
        }
        ToolButton {
            objectName: "piedadeSheetClose"
            Accessible.name: "Fechar"
            ToolTip.visible: hovered
            ToolTip.text: "Fechar"
            ToolTip.delay: 500
            contentItem: Icon { name: "close"; size: 24; color: AppTheme.colors.text }
            onClicked: sheet.answered(null)
        }
    }

    SheetList {
        id: list
        objectName: "piedadeTypeList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        Layout.preferredHeight: contentHeight
        implicitHeight: contentHeight
        Accessible.name: "Selecione o documento"
        model: sheet.selector ? sheet.selector.types : []
        startRow: sheet.rowOf(sheet.selector ? sheet.selector.selected : "")

        delegate: RadioDelegate {
            id: row
            required property var modelData
            objectName: "piedadeType-" + modelData.name
            width: list.rowWidth
            text: modelData.label
            focusPolicy: Qt.ClickFocus
            background: RowHighlight { row: row }
            font.capitalization: Font.MixedCase
            checked: sheet.selector !== null && sheet.selector.selected === modelData.type
            Material.accent: AppTheme.colors.primary
            onClicked: {
                if (sheet.selector)
                    sheet.selector.select(modelData.type)
                checked = Qt.binding(() => sheet.selector !== null
                                           && sheet.selector.selected === modelData.type)
            }
        }
    }

    ActionButton {
        objectName: "piedadeSheetInclude"
        Layout.fillWidth: true
        Layout.topMargin: 16
        emphasis: ButtonEmphasis.Filled
        text: "Incluir"
        enabled: sheet.selector !== null && sheet.selector.hasSelection
        onClicked: sheet.answered("include")
    }
}
