pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The batch's document type in the form: a box that opens the sheet of the six types, the
// note or the error line while none is chosen, and for "Outros" the description that names
// the files. The form keeps the description in `labelController`.
ColumnLayout {
    id: selector
    // PiedadeDocumentTypes values.
    property int initialType: PiedadeDocumentTypes.NoType
    property FormTextController labelController: null
    property string note
    readonly property PiedadeDocumentSelectorState state: selectorState

    // After every choice, with the type's PiedadeDocumentTypes value.
    signal typeChosen(int type)

    // The form's submit: shows the description's error; true when nothing stands in the way.
    function validate() {
        descriptionField.checked = true
        return selectorState.hasSelection
               && (!selectorState.describesDocument
                   || selectorState.descriptionError(descriptionField.text) === "")
    }

    spacing: 0

    PiedadeDocumentSelectorState {
        id: selectorState
        initialType: selector.initialType
        labelController: selector.labelController
        note: selector.note
        onChosen: (type) => {
            // A new choice starts the description afresh, without an error.
            descriptionField.checked = false
            selector.typeChosen(type)
        }
    }

    AbstractButton {
        id: box
        objectName: "piedadeTypeBox"
        Layout.fillWidth: true
        Layout.topMargin: 8
        implicitHeight: 56
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        onClicked: DialogPresenter.ask(selectorState.sheetRequest())
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Keys.onSpacePressed: clicked()
        Accessible.role: Accessible.ComboBox
        Accessible.name: "Tipo de documento"
        Accessible.description: selectorState.hasSelection ? selectorState.selectedLabel : "Selecione o documento"

        background: Rectangle {
            radius: 12
            color: "transparent"
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? AppTheme.colors.primary
                        : selectorState.lineIsError ? AppTheme.colors.error
                        : box.hovered ? AppTheme.colors.text : AppTheme.colors.border

            // The label sits on the border, over a patch of the page's colour.
            Label {
                x: 12
                y: -height / 2
                leftPadding: 4
                rightPadding: 4
                text: "Tipo de documento"
                font: AppTheme.bodySmall
                color: box.activeFocus ? AppTheme.colors.smallPrimary
                     : selectorState.lineIsError ? AppTheme.colors.error : AppTheme.colors.secondaryText
                background: Rectangle { color: AppTheme.colors.background }
            }
        }
        contentItem: RowLayout {
            spacing: 8
            Label {
                objectName: "piedadeTypeText"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                text: selectorState.hasSelection ? selectorState.selectedLabel : "Selecione o documento"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.bodyLarge
                color: selectorState.hasSelection ? AppTheme.colors.text : AppTheme.colors.secondaryText
            }
            Icon {
                Layout.rightMargin: 12
                name: "arrow_drop_down"
                size: 24
                color: AppTheme.colors.secondaryText
            }
        }
    }

    Label {
        objectName: "piedadeTypeLine"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.topMargin: 4
        visible: selectorState.lineText !== ""
        text: selectorState.lineText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font: AppTheme.bodySmall
        color: selectorState.lineIsError ? AppTheme.colors.error : AppTheme.colors.secondaryText
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 12
        visible: selectorState.describesDocument
        spacing: 2

        Label {
            text: "Descrição do documento"
            font: AppTheme.bodySmall
            color: descriptionField.activeFocus ? AppTheme.colors.smallPrimary : AppTheme.colors.secondaryText
        }
        TextField {
            id: descriptionField
            objectName: "piedadeDescription"
            // Shows its error once edited, or once the form asked.
            property bool checked: false
            readonly property string error: checked ? selectorState.descriptionError(text) : ""
            Layout.fillWidth: true
            placeholderText: "Ex.: Laudo médico"
            placeholderTextColor: AppTheme.colors.secondaryText
            maximumLength: selectorState.descriptionMax
            text: selector.labelController ? selector.labelController.text : ""
            color: AppTheme.colors.text
            font: AppTheme.bodyLarge
            Accessible.name: "Descrição do documento"
            Accessible.description: error
            onTextEdited: {
                checked = true
                if (selector.labelController)
                    selector.labelController.text = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "piedadeDescriptionError"
                Layout.fillWidth: true
                text: descriptionField.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.colors.error
            }
            Label {
                objectName: "piedadeDescriptionCounter"
                text: descriptionField.length + "/" + selectorState.descriptionMax
                font: AppTheme.bodySmall
                color: AppTheme.colors.secondaryText
            }
        }
    }
}
