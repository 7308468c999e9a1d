pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The house number of a house of prayer as 00-0000, typed behind the file prefix: only
// digits are kept, at most six, with the hyphen put in after the first two.
FormTextField {
    id: field
    objectName: "houseNumberField"

    property string filePrefix

    label: "Número da Casa de Oração"
    hint: "00-0000"
    prefix: filePrefix
    inputHints: Qt.ImhPreferNumbers
    rule: function (previous, edited) {
        const text = FormFieldRules.houseNumber(edited.text)
        return { text: text, cursor: text.length, selectionStart: text.length, selectionEnd: text.length }
    }
    checkError: FormFieldRules.houseNumberError(input.text)
}
