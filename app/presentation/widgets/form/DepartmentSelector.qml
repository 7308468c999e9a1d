pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// The department, and under "Outro" a name of its own, typed in capitals.
ColumnLayout {
    id: selector
    objectName: "departmentSelector"

    // "" while none is chosen.
    property string value
    property bool isOther: false
    property FormTextController customController

    signal departmentChosen(string department)

    function validate() {
        const chosen = departmentField.validate()
        const custom = customName.item as FormTextField
        const named = custom ? custom.validate() : true
        return chosen && named
    }

    spacing: 12

    FormDropDown {
        id: departmentField
        objectName: "departmentField"
        Layout.fillWidth: true
        label: "Departamento"
        entries: Array.from(FormChoices.departments, d => ({ value: d, label: d }))
        value: selector.value
        checkError: FormFieldRules.departmentError(departmentField.value || "")
        onChosen: value => selector.departmentChosen(value)
    }

    ComponentSlot {
        id: customName
        Layout.fillWidth: true
        active: selector.isOther
        visible: active
        sourceComponent: FormTextField {
            objectName: "customDepartmentField"
            controller: selector.customController
            label: "Nome do departamento"
            hint: "Digite o nome (máx. 25 caracteres)"
            maxLength: FormFieldRules.departmentNameLimit
            inputHints: Qt.ImhUppercaseOnly
            rule: (previous, edited) => FormFieldRules.upperCase(edited.text, edited.cursor, edited.selectionStart,
                                                                 edited.selectionEnd, FormFieldRules.departmentNameLimit)
            checkError: FormFieldRules.customDepartmentError(selector.isOther, input.text)
        }
    }
}
