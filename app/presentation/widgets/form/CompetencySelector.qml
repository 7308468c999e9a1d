pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// The month and year the document refers to. The years are the two either side of the
// current one; a year outside them (remembered, or of an edited file) is shown as it is.
ColumnLayout {
    id: selector
    objectName: "competencySelector"

    property int month: 1
    property int year: 2000

    signal monthChosen(int month)
    signal yearChosen(int year)

    readonly property var years: Array.from(FormChoices.availableYears()).map(y => ({ value: y, label: String(y) }))

    spacing: 8

    Label {
        text: "Competência"
        font: AppTheme.titleSmall
        color: AppTheme.colors.text
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        FormDropDown {
            objectName: "monthField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Mês"
            entries: FormChoices.months
            value: selector.month
            onChosen: value => selector.monthChosen(value)
        }
        FormDropDown {
            objectName: "yearField"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Ano"
            entries: selector.years
            value: selector.year
            shownText: String(selector.year)
            onChosen: value => selector.yearChosen(value)
        }
    }
}
