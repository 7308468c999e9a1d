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

    ListView {
        id: list
        objectName: "piedadeTypeList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.topMargin: 8
        Layout.preferredHeight: contentHeight
        implicitHeight: contentHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: sheet.selector ? sheet.selector.types : []

        delegate: RadioDelegate {
            required property var modelData
            objectName: "piedadeType-" + modelData.name
            width: ListView.view.width
            text: modelData.label
            focusPolicy: Qt.StrongFocus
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
