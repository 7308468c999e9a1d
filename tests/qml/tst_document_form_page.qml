import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The new-document form over the root's session: its fields, the control that follows the
// department, the messages of a failed submit and the hand-over to capture.
Item {
    id: root
    width: 420
    height: 900

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: startComponent
        Item { objectName: "start" }
    }

    TestCase {
        name: "DocumentFormPage"
        when: windowShown

        function init() {
            SessionFixtures.clear()
            Navigator.attach(stack)
        }
        function cleanup() {
            Navigator.replaceAll(startComponent)
            tryCompare(stack, "busy", false)
        }

        function openNewForm() {
            Navigator.push("documentForm", { formData: null, deferDraftConflict: false })
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            compare(page.objectName, "documentFormPage")
            tryVerify(() => findChild(page, "formLocationSelector"))
            waitForRendering(page)
            return page
        }
        function errorOf(field) {
            const label = findChild(field, "fieldError") || findChild(field, "pickerError")
            return label && label.visible ? label.text : ""
        }
        function chooseDepartment(page, name) {
            const box = findChild(findChild(page, "formDepartment"), "departmentField").box
            box.activated(FormChoices.departments.indexOf(name))
            tryCompare(page.controller, "department", name)
        }

        function test_newFormShowsItsFields() {
            const page = openNewForm()
            compare(findChild(page, "formTitle").text, "Novo Documento")
            const submit = findChild(page, "formSubmit")
            verify(submit.visible && submit.enabled)
            compare(page.controller.submitLabel, "Iniciar Scanner")
            for (const name of ["formLocationSelector", "formCompetency", "formDepartment"])
                verify(findChild(page, name).visible, name)
            if (page.controller.locationType === LocationTypes.CasaDeOracao)
                verify(findChild(page, "formHouseNumber").visible)
            verify(!findChild(page, "formDocument"), "nothing follows while no department is chosen")
            verify(!findChild(page, "formImportFolder").visible)
        }

        // Each control reads under its own name, the text inside a drop-down under the field's.
        function test_aScreenReaderFindsEveryFieldNamed() {
            const page = openNewForm()
            // A button reads under its text (Qt names it so once accessibility is on).
            compare(findChild(page, "formSubmit").text, "Iniciar Scanner")
            const boxes = [["monthField", "Mês"], ["yearField", "Ano"], ["departmentField", "Departamento"]]
            for (const [name, label] of boxes) {
                const box = findChild(page, name).box
                compare(AccessibleNodes.name(box), label)
                // The box reads its value itself; the text inside it is no node of its own.
                verify(box.contentItem.Accessible.ignored)
            }
            PiedadeFixtures.setBatchModeAvailable(true)
            try {
                page.controller.locationType = LocationTypes.Piedade
                const folder = findChild(page, "formImportFolder")
                tryVerify(() => folder.visible)
                compare(folder.text, "Importar pasta…")
            } finally {
                PiedadeFixtures.setBatchModeAvailable(false)
            }
        }

        // This host imports folders: the batch form says where the type is chosen and offers
        // the folder import, outlined, 12 px under the submit button.
        function test_aBatchOffersTheFolderImportUnderTheSubmit() {
            PiedadeFixtures.setBatchModeAvailable(true)
            try {
                const page = openNewForm()
                page.controller.locationType = LocationTypes.Piedade
                const folder = findChild(page, "formImportFolder")
                tryVerify(() => folder.visible)
                verify(folder.enabled)
                const submit = findChild(page, "formSubmit")
                verify(submit.visible && submit.enabled)
                waitForRendering(page)
                compare(folder.y - (submit.y + submit.height), 12)
                compare(folder.background.border.width, 1)
                const texts = []
                for (let i = 0; i < folder.contentItem.children.length; ++i)
                    texts.push(folder.contentItem.children[i].text)
                verify(texts.indexOf("Importar pasta…") >= 0, texts)
                const line = findChild(page, "piedadeTypeLine")
                verify(line && line.visible)
                compare(line.text, "Para importar uma pasta, o tipo é escolhido na revisão.")
            } finally {
                PiedadeFixtures.setBatchModeAvailable(false)
            }
        }

        function test_treasuryBringsTheDocumentSelector() {
            const page = openNewForm()
            chooseDepartment(page, "Tesouraria")
            tryVerify(() => findChild(page, "formDocument") && findChild(page, "formDocument").visible)
            verify(!findChild(page, "formFileName"))

            chooseDepartment(page, "Administração")
            tryVerify(() => !findChild(page, "formDocument"))
            tryVerify(() => findChild(page, "formFileName") && findChild(page, "formFileName").visible)
        }

        // The control after the department keeps its own choice, so it must be made anew at
        // every choice of department, the same department too, to show the reset values.
        function test_choosingADepartmentAgainStartsItsControlEmpty() {
            const page = openNewForm()
            chooseDepartment(page, "Atividade Voluntária")
            tryVerify(() => findChild(page, "formActivities"))
            const ticked = findChild(page, "formActivities")
            ticked.selection.toggle("Costura")
            compare(ticked.selection.displayText, "Costura")
            compare(page.controller.activities, ["Costura"])

            chooseDepartment(page, "Atividade Voluntária")
            tryVerify(() => findChild(page, "formActivities") && findChild(page, "formActivities") !== ticked)
            const fresh = findChild(page, "formActivities")
            compare(fresh.selection.displayText, "")
            compare(fresh.selection.error, "Selecione pelo menos uma atividade")
            compare(page.controller.activities, [])

            chooseDepartment(page, "Tesouraria")
            tryVerify(() => findChild(page, "formDocument"))
            const chosen = findChild(page, "formDocument")
            chosen.selection.choose("Balancete")
            compare(chosen.selection.displayText, "Balancete")
            compare(page.controller.document, "Balancete")

            chooseDepartment(page, "Fundo Bíblico")
            tryVerify(() => findChild(page, "formDocument") && findChild(page, "formDocument") !== chosen)
            const other = findChild(page, "formDocument")
            compare(other.selection.displayText, "")
            compare(other.selection.documents, ["Fechamento", "Estoque", "Outros"])
            compare(page.controller.document, "")
        }

        function test_missingFieldsShowTheirMessages() {
            const page = openNewForm()
            findChild(page, "formLocationSelector").selection.choose(LocationTypes.CasaDeOracao)
            page.controller.houseNumber.text = ""
            chooseDepartment(page, "Tesouraria")
            tryVerify(() => findChild(page, "formDocument"))

            mouseClick(findChild(page, "formSubmit"))
            tryVerify(() => page.controller.fieldErrors.houseNumber === "Informe o número da casa")
            compare(errorOf(findChild(page, "formHouseNumber")), "Informe o número da casa")
            compare(errorOf(findChild(page, "formDocument")), "Selecione o tipo de documento")
            compare(findChild(findChild(page, "formHouseNumber"), "fieldError").color, AppTheme.colors.error)
            verify(!App.documentProvider.hasFormData, "a failed submit stores nothing")
            compare(stack.currentItem, page)
        }

        // Each shown error goes as soon as its field is valid, the department's as the document
        // box's does; an error stays while its field still fails.
        function test_anErrorGoesOnceItsFieldIsValid() {
            const page = openNewForm()
            findChild(page, "formLocationSelector").selection.choose(LocationTypes.CasaDeOracao)
            page.controller.houseNumber.text = ""
            mouseClick(findChild(page, "formSubmit"))
            const department = findChild(page, "formDepartment")
            const house = findChild(page, "formHouseNumber")
            tryVerify(() => page.controller.fieldErrors.department === "Selecione um departamento")
            compare(errorOf(department), "Selecione um departamento")
            compare(errorOf(house), "Informe o número da casa")

            chooseDepartment(page, "Administração")
            tryCompare(findChild(department, "fieldError"), "visible", false)
            compare(findChild(department, "departmentField").error, "")
            compare(errorOf(house), "Informe o número da casa")
            // No new error before the next submit: the file name is still empty.
            tryVerify(() => findChild(page, "formFileName"))
            compare(errorOf(findChild(page, "formFileName")), "")

            page.controller.houseNumber.text = "12-3"
            tryCompare(house, "error", "Formato inválido. Use 00-0000")
            page.controller.houseNumber.text = "12-3456"
            tryCompare(findChild(house, "fieldError"), "visible", false)
            compare(Object.keys(page.controller.fieldErrors), [])
        }

        // Escape leaves the form from inside a text field as from anywhere else on it.
        function test_escapeInATextFieldLeavesTheForm() {
            const page = openNewForm()
            findChild(page, "formLocationSelector").selection.choose(LocationTypes.CasaDeOracao)
            const input = findChild(findChild(page, "formHouseNumber"), "fieldInput")
            input.forceActiveFocus(Qt.TabFocusReason)
            keyClick("1")
            verify(input.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "start")
        }

        function test_filledFormHandsOverToCapture() {
            const page = openNewForm()
            findChild(page, "formLocationSelector").selection.choose(LocationTypes.CasaDeOracao)
            page.controller.houseNumber.text = "12-3456"
            chooseDepartment(page, "Administração")
            tryVerify(() => findChild(page, "formFileName"))
            page.controller.fileName.text = "Contrato"

            mouseClick(findChild(page, "formSubmit"))
            tryVerify(() => App.documentProvider.hasFormData)
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "scannerPage")
            compare(Navigator.depth, 2, "the form gave its place to the capture screen")
        }
    }
}
