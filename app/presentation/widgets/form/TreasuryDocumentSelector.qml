pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// The kind of document of a department with a document list, chosen in a sheet; under
// "Outros" a free document name, under a listed kind optional extra data. It starts from the
// form's values when made (the form makes it anew at every choice of department).
ColumnLayout {
    id: selector
    objectName: "treasuryDocumentSelector"

    // "" while none is chosen.
    property string selected
    property bool showOther: false
    property FormTextController otherController
    property FormTextController additionalInfoController
    // The department's list; an empty one offers the "Tesouraria" list.
    property var documents: []
    readonly property DocumentSelection selection: choice

    signal documentEdited(string document, bool showOther)

    function validate() {
        const name = nameField.item as FormTextField
        return name ? name.validate() : true
    }

    spacing: 12

    DocumentSelection {
        id: choice
        dialogs: DialogPresenter
        documents: selector.documents
        onEdited: (document, showOther) => selector.documentEdited(document, showOther)
        onOtherTextCleared: if (selector.otherController) selector.otherController.text = ""
        onAdditionalInfoCleared: if (selector.additionalInfoController) selector.additionalInfoController.text = ""
    }
    Component.onCompleted: choice.start(selector.selected, selector.showOther)

    FormPickerBox {
        objectName: "documentBox"
        Layout.fillWidth: true
        label: "Tipo de Documento"
        text: choice.displayText
        hint: "Selecione o documento"
        error: choice.error
        onClicked: choice.showSheet()
    }

    ComponentSlot {
        id: nameField
        Layout.fillWidth: true
        active: choice.showOther
        visible: active
        sourceComponent: FormTextField {
            objectName: "otherDocumentField"
            controller: selector.otherController
            label: "Nome do documento"
            hint: "Digite o nome do documento"
            maxLength: FormFieldRules.documentNameLimit
            checkError: FormFieldRules.otherDocumentError(choice.showOther, input.text)
        }
    }

    ComponentSlot {
        Layout.fillWidth: true
        active: choice.showsAdditionalInfo
        visible: active
        sourceComponent: FormTextField {
            objectName: "additionalInfoField"
            controller: selector.additionalInfoController
            label: "Dado adicional (opcional)"
            hint: "Ex: valor, data ou dado identificador"
            maxLength: FormFieldRules.additionalInfoLimit
        }
    }
}
