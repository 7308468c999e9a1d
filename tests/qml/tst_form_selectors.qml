import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The form's selectors as a user types and taps: the masks, the upper-case name, the
// location segments, the activity and document sheets, and the year field.
Item {
    id: root
    width: 480
    height: 1200

    Component {
        id: textHolder
        FormTextController {}
    }
    Component {
        id: houseNumberComponent
        HouseNumberField { width: root.width; filePrefix: "BR" }
    }
    Component {
        id: departmentComponent
        DepartmentSelector { width: root.width }
    }
    Component {
        id: locationComponent
        LocationSelector { width: root.width }
    }
    Component {
        id: activityComponent
        ActivitySelector { width: root.width }
    }
    Component {
        id: documentComponent
        TreasuryDocumentSelector { width: root.width }
    }
    Component {
        id: competencyComponent
        CompetencySelector { width: root.width }
    }
    SignalSpy { id: spy }
    SignalSpy { id: announced; target: Announcer; signalName: "announced" }

    TestCase {
        name: "FormSelectors"
        when: windowShown

        function init() {
            DialogPresenter.attach(root)
        }
        function cleanup() {
            keyClick(Qt.Key_Escape)
            tryCompare(DialogPresenter, "openCount", 0)
            root.height = 1200
        }

        function holder(text) {
            return createTemporaryObject(textHolder, root, { text: text || "" })
        }
        function make(component, properties) {
            const item = createTemporaryObject(component, root, properties)
            waitForRendering(item)
            return item
        }
        function type(input, keys) {
            input.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }
        function listen(target, signalName) {
            spy.target = null
            spy.signalName = signalName
            spy.target = target
            spy.clear()
        }
        function errorOf(field) {
            const label = findChild(field, "fieldError")
            return label && label.visible ? label.text : ""
        }
        function sheet() {
            const popup = DialogPresenter.topPopup
            verify(popup, "a sheet is open")
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_houseNumberMask() {
            const number = holder()
            const field = make(houseNumberComponent, { controller: number })
            compare(findChild(field, "fieldPrefix").text, "BR")
            const input = findChild(field, "fieldInput")
            type(input, "1234567")
            compare(input.text, "12-3456")
            compare(number.text, "12-3456")
            compare(input.cursorPosition, 7)

            input.selectAll()
            keyClick(Qt.Key_Delete)
            compare(number.text, "")
            verify(!field.validate())
            compare(errorOf(field), "Informe o número da casa")

            type(input, "12")
            verify(!field.validate())
            compare(errorOf(field), "Formato inválido. Use 00-0000")

            type(input, "3")
            compare(input.text, "12-3")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Backspace)
            compare(input.text, "12-3", "a deleted hyphen comes back")
            compare(input.cursorPosition, 4)
            keyClick(Qt.Key_Backspace)
            compare(input.text, "12")
        }

        function test_houseNumberFollowsItsController() {
            const number = holder("22-0001")
            const field = make(houseNumberComponent, { controller: number })
            const input = findChild(field, "fieldInput")
            compare(input.text, "22-0001")
            number.text = "33-0002"
            compare(input.text, "33-0002")
            verify(field.validate())
        }

        function test_customDepartmentShowsCapitalsAtOnce() {
            const name = holder()
            const selector = make(departmentComponent, { value: "Outro", isOther: true, customController: name })
            const field = findChild(selector, "customDepartmentField")
            verify(field)
            const input = findChild(field, "fieldInput")
            type(input, "acao")
            compare(input.text, "ACAO")
            compare(name.text, "ACAO")
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Right)
            type(input, "x")
            compare(input.text, "AXCAO")
            compare(input.cursorPosition, 2, "the cursor stays where the letter went")
            compare(findChild(field, "fieldCounter").text, "5/25")
        }

        function test_departmentChecks() {
            const name = holder("!!!")
            const selector = make(departmentComponent, { value: "", isOther: false, customController: name })
            tryVerify(() => !findChild(selector, "customDepartmentField"))
            verify(!selector.validate())
            compare(errorOf(findChild(selector, "departmentField")), "Selecione um departamento")

            selector.value = "Outro"
            selector.isOther = true
            verify(!selector.validate())
            compare(errorOf(findChild(selector, "customDepartmentField")), "Informe o nome do departamento")
            name.text = "Ação Social"
            verify(selector.validate())
        }

        // A drop-down is outlined as the text fields are, in both themes, and its outline
        // stands out from the page.
        function test_dropDownOutlinedLikeTextFields() {
            const theme = AppTheme.dark
            const selector = make(departmentComponent, { value: "", customController: holder() })
            const number = make(houseNumberComponent, { controller: holder() })
            const drop = findChild(selector, "departmentField").box.background
            const input = findChild(number, "fieldInput").background
            for (const dark of [false, true]) {
                AppTheme.dark = dark
                const look = dark ? "dark" : "light"
                verify(drop.border.width >= 1, look + ": " + drop.border.width)
                compare(drop.border.width, input.border.width, look)
                compare(drop.border.color, input.border.color, look)
                compare(drop.radius, input.radius, look)
                verify(!Qt.colorEqual(drop.border.color, AppTheme.colors.background), look)
            }
            AppTheme.dark = theme
        }

        function test_departmentChoice() {
            const selector = make(departmentComponent, { value: "", customController: holder() })
            listen(selector, "departmentChosen")
            const box = findChild(selector, "departmentField").box
            box.activated(FormChoices.departments.indexOf("Tesouraria"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "Tesouraria")
        }

        // Space opens a drop-down's list with its current entry focused as from the keyboard
        // (ring shown, read by a screen reader); with nothing chosen the list itself has the
        // focus and the first Down is the first entry. Each arrow moves the focus, Space picks
        // the entry and the focus goes back to the box.
        function test_aDropDownsListTakesTheFocus_data() {
            const departments = Array.from(FormChoices.departments)
            return [
                { tag: "nothing chosen, one Down", chosen: "", downs: 1, reached: departments[0] },
                { tag: "nothing chosen, two Downs", chosen: "", downs: 2, reached: departments[1] },
                { tag: "from the chosen entry", chosen: departments[2], downs: 1, reached: departments[3] },
                { tag: "End goes to the last", chosen: departments[2], keys: [Qt.Key_End],
                  reached: departments[departments.length - 1] },
            ]
        }
        function test_aDropDownsListTakesTheFocus(data) {
            const selector = make(departmentComponent, { value: data.chosen, customController: holder() })
            listen(selector, "departmentChosen")
            const box = findChild(selector, "departmentField").box
            box.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            const list = box.popup
            tryCompare(list, "opened", true)
            const entries = findChild(list.contentItem.parent, "dropDownEntries")
            if (data.chosen === "") {
                compare(entries.currentIndex, -1)
                verify(entries.activeFocus, "the list has the focus")
            } else {
                compare(entries.currentItem.text, data.chosen)
                verify(entries.currentItem.activeFocus)
                verify(entries.currentItem.visualFocus, "the chosen entry shows the ring")
            }
            for (const key of data.keys || Array(data.downs).fill(Qt.Key_Down))
                keyClick(key)
            const reached = entries.currentItem
            compare(reached.text, data.reached)
            verify(reached.activeFocus && reached.visualFocus, "the entry reached has the focus and the ring")
            keyClick(Qt.Key_Space)
            tryCompare(list, "visible", false)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.reached)
            verify(box.activeFocus && box.visualFocus, "the focus is back on the box")
        }

        // Up and Down on the closed box move the choice: it is said, as nothing else reads it;
        // a choice in the open list is read there and not said again.
        function test_arrowsOnTheClosedBoxSayTheChoice() {
            const departments = Array.from(FormChoices.departments)
            const selector = make(departmentComponent, { value: departments[2], customController: holder() })
            selector.departmentChosen.connect(value => selector.value = value)
            const box = findChild(selector, "departmentField").box
            box.forceActiveFocus(Qt.TabFocusReason)
            announced.clear()
            keyClick(Qt.Key_Down)
            compare(selector.value, departments[3])
            compare(announced.count, 1)
            compare(announced.signalArguments[0][0], departments[3])
            keyClick(Qt.Key_Up)
            compare(announced.signalArguments[1][0], departments[2])

            announced.clear()
            keyClick(Qt.Key_Space)
            tryCompare(box.popup, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Space)
            tryCompare(box.popup, "visible", false)
            compare(selector.value, departments[3])
            compare(announced.count, 0)
        }

        // A sheet's rows are one Tab stop: the focus lands on the chosen row, the arrows move the
        // focus and the current row together, with the ring on the row; a click moves the
        // current row too, so the arrows go on from there. Where the rows do not all fit, the
        // scroll bar shows and stands beside the rows.
        function test_aSheetsRowsAreOneStopWithTheArrowsInside() {
            root.height = 420
            const selector = make(documentComponent, {
                documents: FormChoices.documentsOf("Tesouraria"), otherController: holder(),
                additionalInfoController: holder()
            })
            selector.selection.choose("Despesas")
            selector.selection.showSheet()
            const popup = sheet()
            const list = findChild(popup.contentItem, "documentList")
            const rows = Array.from({ length: list.count }, (_, row) => selector.selection.data(
                                        selector.selection.index(row, 0), Qt.UserRole + 1))
            const despesas = rows.indexOf("Despesas")
            verify(despesas > 0)
            list.forceActiveFocus(Qt.TabFocusReason)
            compare(list.currentIndex, despesas)
            verify(list.currentItem.activeFocus && list.currentItem.visualFocus)
            keyClick(Qt.Key_Down)
            compare(list.currentItem.text, rows[despesas + 1], "Down goes on from the focused row")
            verify(list.currentItem.activeFocus && list.currentItem.visualFocus, "the row reached shows the ring")
            keyClick(Qt.Key_Space)
            compare(selector.selection.selected, rows[despesas + 1])

            list.positionViewAtBeginning()
            mouseClick(findChild(popup.contentItem, "document_" + rows[0]))
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(list.currentItem.text, rows[1], "Down goes on from the clicked row")

            keyClick(Qt.Key_End)
            compare(list.currentIndex, rows.length - 1)
            verify(list.currentItem.mapToItem(list, 0, list.currentItem.height).y <= list.height + 1,
                   "the last row is scrolled into view")
            keyClick(Qt.Key_Tab)
            verify(!list.activeFocus, "Tab leaves the list")
            keyClick(Qt.Key_Backtab)
            compare(list.currentIndex, rows.length - 1)
            verify(list.currentItem.activeFocus, "Shift+Tab comes back to the current row")

            const bar = findChild(list, "sheetListBar")
            verify(list.scrolls, "the short window does not hold every row")
            verify(bar.visible && bar.policy === ScrollBar.AlwaysOn, "the bar says the list scrolls")
            const row = list.currentItem
            verify(row.x + row.width <= bar.x + 0.5, "the bar stands beside the rows, not over them")
        }

        function test_locationSegments_data() {
            return [
                { tag: "without the batch", allow: false, initial: LocationTypes.Piedade,
                  shown: LocationTypes.CasaDeOracao,
                  labels: ["Casa de Oração", "Outros"], icons: ["check", "location_city"] },
                { tag: "with the batch", allow: true, initial: LocationTypes.Piedade, shown: LocationTypes.Piedade,
                  labels: ["Casa de Oração", "Outros", "Piedade"], icons: ["", "", ""] },
            ]
        }
        function test_locationSegments(data) {
            const selector = make(locationComponent, {
                initialType: data.initial, allowPiedade: data.allow,
                houseNumberController: holder(), locationNameController: holder()
            })
            compare(selector.selectedType, data.shown)
            const labels = []
            const icons = []
            for (const value of ["casaDeOracao", "outros", "piedade"]) {
                const segment = findChild(selector, "segment_" + value)
                if (!segment)
                    continue
                labels.push(segment.modelData.label)
                const icon = findChild(segment, "segmentIcon")
                icons.push(icon.visible ? icon.name : "")
            }
            compare(labels, data.labels)
            compare(icons, data.icons)
            // Radio buttons, the shown one chosen, each read by its label alone.
            for (const value of ["casaDeOracao", "outros", "piedade"]) {
                const segment = findChild(selector, "segment_" + value)
                if (!segment)
                    continue
                compare(AccessibleNodes.role(segment), 0x2D, value)
                compare(AccessibleNodes.name(segment), segment.modelData.label)
                compare(AccessibleNodes.states(segment).checkable, true, value)
                compare(AccessibleNodes.states(segment).checked, segment.modelData.value === data.shown, value)
            }
            compare(!!findChild(selector, "houseNumberField"), data.shown === LocationTypes.CasaDeOracao)
        }

        function test_locationChoiceShowsItsField() {
            const place = holder("   ")
            const selector = make(locationComponent, {
                initialType: LocationTypes.CasaDeOracao, houseNumberController: holder(), locationNameController: place
            })
            listen(selector, "typeChosen")
            mouseClick(findChild(selector, "segment_outros"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], LocationTypes.Outros)
            tryVerify(() => !findChild(selector, "houseNumberField"))
            const field = findChild(selector, "locationNameField")
            verify(field)
            verify(!selector.validate(), "a blank name is no name")
            compare(errorOf(field), "Informe o nome da localidade")
            compare(findChild(field, "fieldCounter").text, "3/40")
        }

        function test_activitiesSheet() {
            const other = holder()
            const selector = make(activityComponent, { otherController: other })
            listen(selector, "selectionEdited")
            const box = findChild(selector, "activitiesBox")
            compare(findChild(box, "pickerText").text, "Selecione as atividades")
            compare(findChild(box, "pickerError").text, "Selecione pelo menos uma atividade")

            mouseClick(findChild(box, "pickerBox"))
            const popup = sheet()
            const include = findChild(popup.contentItem, "activitiesInclude")
            verify(!include.enabled)
            mouseClick(findChild(popup.contentItem, "activity_Relatório"))
            verify(findChild(popup.contentItem, "activity_Relatório").checked)
            verify(!findChild(popup.contentItem, "activity_Costura").enabled)
            verify(include.enabled)
            compare(findChild(box, "pickerText").text, "Relatório")
            compare(findChild(box, "pickerError").visible, false)

            mouseClick(findChild(popup.contentItem, "activity_Relatório"))
            verify(findChild(popup.contentItem, "activity_Costura").enabled)
            mouseClick(findChild(popup.contentItem, "activity_Costura"))
            mouseClick(findChild(popup.contentItem, "activity_GEL"))
            compare(findChild(box, "pickerText").text, "Costura, GEL")
            mouseClick(include)
            tryCompare(DialogPresenter, "openCount", 0)
            compare(spy.count, 4)
            compare(spy.signalArguments[3][0], ["Costura", "GEL"])
            compare(spy.signalArguments[3][1], false)
        }

        function test_activitiesOutrosAndItsField() {
            const other = holder()
            const selector = make(activityComponent, {
                selected: ["Costura"], showOther: false, otherController: other
            })
            selector.selection.toggle("Outros")
            const field = findChild(selector, "otherActivityField")
            verify(field)
            compare(findChild(findChild(selector, "activitiesBox"), "pickerText").text, "Outros")
            verify(!selector.validate())
            compare(errorOf(field), "Informe a atividade")
            type(findChild(field, "fieldInput"), "Bazar")
            compare(other.text, "Bazar")
            compare(findChild(findChild(selector, "activitiesBox"), "pickerText").text, "Bazar")
            verify(selector.validate())

            selector.selection.toggle("Outros")
            compare(other.text, "", "unticking Outros empties its text")
            tryVerify(() => !findChild(selector, "otherActivityField"))
        }

        function test_documentChoices() {
            const other = holder()
            const extra = holder()
            const selector = make(documentComponent, {
                documents: FormChoices.documentsOf("Tesouraria"), otherController: other,
                additionalInfoController: extra
            })
            const box = findChild(selector, "documentBox")
            compare(findChild(box, "pickerError").text, "Selecione o tipo de documento")
            mouseClick(findChild(box, "pickerBox"))
            const popup = sheet()
            verify(!findChild(popup.contentItem, "documentInclude").enabled)
            mouseClick(findChild(popup.contentItem, "document_Balancete"))
            const extraField = findChild(selector, "additionalInfoField")
            verify(extraField)
            compare(findChild(extraField, "fieldCounter").text, "0/30")
            extra.text = "conta 2"

            mouseClick(findChild(popup.contentItem, "document_Outros"))
            compare(extra.text, "")
            tryVerify(() => !findChild(selector, "additionalInfoField"))
            verify(findChild(selector, "otherDocumentField"))
            verify(!selector.validate())
            other.text = "Recibo"
            mouseClick(findChild(popup.contentItem, "document_Pix"))
            compare(other.text, "")
            compare(findChild(box, "pickerText").text, "Pix")
            mouseClick(findChild(popup.contentItem, "sheetClose"))
            tryCompare(DialogPresenter, "openCount", 0)
        }

        function test_documentListedOutrosFromAnEditedFile() {
            const selector = make(documentComponent, {
                selected: "Outros", showOther: false, documents: FormChoices.documentsOf("Fundo Bíblico"),
                otherController: holder(), additionalInfoController: holder("X")
            })
            compare(findChild(findChild(selector, "documentBox"), "pickerText").text, "Outros")
            verify(findChild(selector, "additionalInfoField"))
            tryVerify(() => !findChild(selector, "otherDocumentField"))
            compare(selector.selection.rowCount(), 3)
        }

        function test_yearOutsideTheListShowsAsText() {
            const years = Array.from(FormChoices.availableYears())
            const now = new Date().getFullYear()
            compare(years, [now - 2, now - 1, now, now + 1, now + 2])
            const selector = make(competencyComponent, { month: 3, year: now - 7 })
            const yearBox = findChild(selector, "yearField").box
            compare(yearBox.count, 5)
            compare(yearBox.displayText, String(now - 7))
            compare(findChild(selector, "monthField").box.displayText, "Março")
            selector.year = now + 1
            compare(yearBox.displayText, String(now + 1))

            listen(selector, "yearChosen")
            yearBox.activated(0)
            compare(spy.signalArguments[0][0], now - 2)
        }
    }
}
