pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// The activities of volunteer work, ticked in a sheet, and under "Outros" a free activity.
// It starts from the form's values when made (the form makes it anew at every choice of
// department) and reports every change.
ColumnLayout {
    id: selector
    objectName: "activitySelector"

    property var selected: []
    property bool showOther: false
    property FormTextController otherController
    readonly property ActivitySelection selection: choice

    signal selectionEdited(var activities, bool showOther)

    function validate() {
        const other = otherField.item as FormTextField
        return other ? other.validate() : true
    }

    spacing: 12

    ActivitySelection {
        id: choice
        dialogs: DialogPresenter
        otherText: selector.otherController ? selector.otherController.text : ""
        onEdited: (activities, showOther) => selector.selectionEdited(activities, showOther)
        onOtherTextCleared: if (selector.otherController) selector.otherController.text = ""
    }
    Component.onCompleted: choice.start(selector.selected, selector.showOther)

    FormPickerBox {
        objectName: "activitiesBox"
        Layout.fillWidth: true
        label: "Atividades"
        text: choice.displayText
        hint: "Selecione as atividades"
        error: choice.error
        onClicked: choice.showSheet()
    }

    ComponentSlot {
        id: otherField
        Layout.fillWidth: true
        active: choice.showOther
        visible: active
        sourceComponent: FormTextField {
            objectName: "otherActivityField"
            controller: selector.otherController
            label: "Outra atividade"
            hint: "Digite a atividade"
            maxLength: FormFieldRules.otherActivityLimit
            checkError: FormFieldRules.otherActivityError(choice.showOther, input.text)
        }
    }
}
