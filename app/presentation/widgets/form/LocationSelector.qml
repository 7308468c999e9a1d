pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// Where the document comes from: a house of prayer (its number), another locality (its
// name) or, when allowed, the batch. The form's type is read once, when it is made.
ColumnLayout {
    id: selector
    objectName: "locationSelector"

    // The form's location type (a LocationTypes value).
    property int initialType: LocationTypes.CasaDeOracao
    property FormTextController houseNumberController
    property FormTextController locationNameController
    property string filePrefix
    property bool allowPiedade: false
    // The house-number field's object name, for a screen that tells its fields apart.
    property string houseNumberName: "houseNumberField"
    readonly property int selectedType: choice.selectedType
    readonly property LocationSelection selection: choice

    signal typeChosen(int type)

    function validate() {
        const field = detail.item as FormTextField
        return field ? field.validate() : true
    }

    spacing: 16

    LocationSelection {
        id: choice
        allowPiedade: selector.allowPiedade
        onChosen: type => selector.typeChosen(type)
    }
    Component.onCompleted: choice.start(selector.initialType)

    SegmentedControl {
        objectName: "locationSegments"
        Layout.fillWidth: true
        segments: choice.segments
        current: choice.selectedType
        checkMark: choice.showsCheckMark
        onChosen: value => choice.choose(value)
    }

    ComponentSlot {
        id: detail
        Layout.fillWidth: true
        visible: item !== null
        sourceComponent: choice.selectedType === LocationTypes.CasaDeOracao ? houseNumber
                       : choice.selectedType === LocationTypes.Outros ? locationName : null
    }

    Component {
        id: houseNumber
        HouseNumberField {
            objectName: selector.houseNumberName
            controller: selector.houseNumberController
            filePrefix: selector.filePrefix
        }
    }
    Component {
        id: locationName
        FormTextField {
            objectName: "locationNameField"
            controller: selector.locationNameController
            label: "Nome da localidade"
            hint: "Ex: Setor São Paulo, Regional Sul..."
            leadingIcon: "edit_location"
            maxLength: FormFieldRules.locationNameLimit
            checkError: FormFieldRules.locationNameError(choice.selectedType, input.text)
        }
    }
}
