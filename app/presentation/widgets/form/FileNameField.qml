pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The free file name of the departments that have neither activities nor a document list.
FormTextField {
    objectName: "fileNameField"
    label: "Nome do arquivo"
    hint: "Ex: Balancete, Relatório..."
    maxLength: FormFieldRules.fileNameLimit
    checkError: FormFieldRules.fileNameError(input.text)
}
