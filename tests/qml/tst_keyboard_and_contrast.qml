import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Paginor
import PaginorTest

// The keyboard on the screens and the tooltips' contrast: Tab stops on the settings' links and
// the result screen's file card, and a list scrolls to what it reached; the long texts scroll
// with the arrows, Page Down, Home and End; Return presses a dialog's filled button, the split
// dialog's "Dividir" and the form's submit; the arrows step through a sheet's rows; tooltips
// and the texts over pages and black screens read at 4.5:1 or more, and the focus ring stands
// out on the main road's buttons, in both themes.
Item {
    id: root
    width: 700
    height: 900

    NavigatorStack {
        id: stack
        anchors.fill: parent
        focus: true
        initialItem: Item { objectName: "start" }
    }
    Component {
        id: startComponent
        Item { objectName: "start" }
    }

    // As the frame makes them for its window.
    ButtonReturnKey { window: root.Window.window; announcer: Announcer }
    FocusInView { window: root.Window.window }
    FocusRing { id: focusRing; window: root.Window.window }

    // The capture buttons and the crop review on the backgrounds they stand on.
    Component {
        id: captureComponent
        Rectangle {
            width: 400
            height: 600
            color: AppTheme.colors.background
            readonly property alias choices: choices
            CaptureChoices {
                id: choices
                anchors.fill: parent
                anchors.margins: 16
                scanAction: () => {}
                importPdfAction: () => {}
            }
        }
    }
    Component {
        id: choicesComponent
        Column {
            property alias segments: segments
            SegmentedControl {
                id: segments
                width: 300
                segments: [{ value: 1, label: "Casa de Oração" }, { value: 2, label: "Outros" }]
                current: 1
                onChosen: value => current = value
            }
            Button { objectName: "plainButton"; text: "Voltar" }
        }
    }
    SignalSpy {
        id: announced
        target: Announcer
        signalName: "announced"
    }
    Component {
        id: cropComponent
        CropModeView {
            width: 600
            height: 700
            pendingCount: 3
        }
    }
    Component {
        id: compareComponent
        CompareHoldView {
            width: 400
            height: 500
            pageId: "page-1"
            compareKey: ["/photos/1.jpg", 0, null]
            showHint: true
            pageImages: ScreenFixtures.pageImages()
            loadOriginal: () => ScreenFixtures.imageBytes(40, 50, "orange")
        }
    }

    // The smallest texts on what they stand on: a file row's tags, a field's label (also
    // focused) and counter, a settings row's subtitle.
    Component {
        id: smallTextsComponent
        Rectangle {
            width: 420
            height: 420
            color: AppTheme.colors.background
            Column {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                FileTile {
                    width: parent.width
                    totalParts: 2
                    file: ({ path: "/d/TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024 (1).pdf",
                             name: "BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024 (1).pdf",
                             displayName: "BR 22-0001 TESOURARIA DEPOSITOS MARCO 2024 (1)",
                             department: "TESOURARIA", year: 2024, month: "MARCO", size: 8493465,
                             locality: "BR 22-0001", modified: new Date(2024, 2, 5, 9, 7), isPiedade: false,
                             isImage: false, formattedSize: "8.1 MB", pathLine: "2024/MARCO/TESOURARIA" })
                }
                FormTextField {
                    width: parent.width
                    controller: FormTextController {}
                    label: "Nome do arquivo"
                    hint: "Ex: Balancete, Relatório..."
                    maxLength: 30
                }
                FormTextField {
                    objectName: "focusedField"
                    width: parent.width
                    controller: FormTextController {}
                    label: "Outra atividade"
                }
                SettingLink {
                    width: parent.width
                    iconName: "pie_chart"
                    title: "Uso de armazenamento"
                    subtitle: "PDFs: 8.1 MB · Imagens: 0 B"
                    chevron: false
                }
            }
        }
    }

    Component {
        id: frameComponent
        AppFrame {}
    }
    // A window that sets the screens' text colour, as the frame does.
    Component {
        id: sliderWindow
        ApplicationWindow {
            width: 300
            height: 200
            visible: true
            Material.foreground: "#1E293B"
            readonly property alias tip: tip
            Slider { id: slider; anchors.centerIn: parent }
            SliderValueTip { id: tip; control: slider; text: "50" }
        }
    }

    TestCase {
        name: "KeyboardAndContrast"
        when: windowShown

        property var answer
        property bool answered: false

        function init() {
            Navigator.attach(stack)
            DialogPresenter.attach(root)
            answered = false
        }
        function cleanup() {
            AppTheme.dark = false
            tryCompare(DialogPresenter, "openCount", 0)
            Navigator.replaceAll(startComponent)
            tryCompare(stack, "busy", false)
            root.width = 700
            root.height = 900
            StoreFixtures.setPiedadeEnabled(false)
            SessionFixtures.clear()
        }

        function open(url, properties) {
            Navigator.push(url.indexOf("/") < 0 ? url : "qrc:/Paginor/presentation/pages/" + url, properties)
            tryCompare(stack, "busy", false)
            waitForRendering(stack.currentItem)
            return stack.currentItem
        }

        // The object names of the focused item and of the items around it, innermost first.
        function focusChain() {
            const names = []
            for (let at = root.Window.activeFocusItem; at; at = at.parent) {
                if (at.objectName !== "")
                    names.push(at.objectName)
            }
            return names
        }
        function focusIn(name) {
            return focusChain().indexOf(name) >= 0
        }

        // Whether the item stands inside the list around it.
        function inView(item, list) {
            const box = item.mapToItem(list, 0, 0, item.width, item.height)
            return box.y >= -1 && box.y + box.height <= list.height + 1
        }

        // Presses Tab until the focus is in the item named `name`; what it passed on the way.
        function tabTo(name) {
            const passed = []
            for (let press = 0; press < 30; ++press) {
                keyClick(Qt.Key_Tab)
                passed.push(focusChain().slice(0, 2).join("/"))
                if (focusIn(name))
                    return passed.join(" ")
            }
            fail(name + " never got the focus; it went to " + passed.join(" "))
        }

        function ask(request) {
            DialogPresenter.ask(request).then(value => { answer = value; answered = true })
            const popup = DialogPresenter.topPopup
            tryCompare(popup, "opened", true)
            return popup
        }

        // The composite of a translucent colour over an opaque one.
        function over(color, opacity, backdrop) {
            return Qt.rgba(color.r * opacity + backdrop.r * (1 - opacity),
                           color.g * opacity + backdrop.g * (1 - opacity),
                           color.b * opacity + backdrop.b * (1 - opacity), 1)
        }
        function checkLegible(text, background, opacity) {
            const backdrops = [AppTheme.lightTheme().background, AppTheme.darkTheme().background,
                               AppTheme.lightTheme().surface, Qt.color("#FFFFFF"), Qt.color("#000000")]
            for (const backdrop of backdrops) {
                const ratio = AppTheme.contrastRatio(text, over(background, opacity, backdrop))
                verify(ratio >= 4.5, "tooltip " + text + " over " + backdrop + ": " + ratio.toFixed(2))
            }
        }

        function test_toolTipsAreLegibleInBothThemes() {
            const frame = createTemporaryObject(frameComponent, root, ScreenFixtures.firstScreenControllers(root))
            verify(frame)
            const navigator = findChild(frame.contentItem, "navigator")
            navigator.ToolTip.show("Voltar ao início")
            const tip = navigator.ToolTip.toolTip
            tryCompare(tip, "opened", true)
            compare(tip.contentItem.color, AppTheme.toolTipText)
            checkLegible(tip.contentItem.color, tip.background.color, tip.background.opacity)
            tip.hide()

            const window = createTemporaryObject(sliderWindow, root)
            verify(window)
            compare(window.tip.contentItem.color, AppTheme.toolTipText)
            checkLegible(window.tip.contentItem.color, window.tip.background.color, window.tip.background.opacity)
        }

        function test_settingsLinksAreTabStops() {
            StoreFixtures.setPiedadeEnabled(true)
            const page = open("settings/SettingsPage.qml", {})
            verify(findChild(page, "viewTerms").visible)
            tabTo("viewTerms")
            // Return opens it, as a click does.
            keyClick(Qt.Key_Return)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "piedadeTermsPage")
            compare(stack.currentItem.readOnly, true)
            Navigator.pop()
            tryCompare(stack, "busy", false)

            mouseClick(findChild(page, "tab_Sobre"))
            const passed = tabTo("openPrivacy")
            verify(passed.indexOf("openTerms") >= 0, passed)
            keyClick(Qt.Key_Return)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "privacyPage")
        }

        // In a small window the general tab follows the focus down its rows and back up.
        function test_theSettingsListScrollsToTheFocusedRow() {
            root.width = 800
            root.height = 600
            const page = open("settings/SettingsPage.qml", {})
            const list = findChild(page, "generalTab")
            tryVerify(() => list.contentHeight > list.height)
            list.contentY = list.contentHeight - list.height
            // Tab from the tab bar to the first row brings the top back, and the list comes down
            // with the focus from there.
            tabTo("darkModeSwitch")
            verify(inView(findChild(page, "darkModeSwitch"), list))
            for (const name of ["prefixField", "naturalNameSwitch", "coverSwitch", "searchableSwitch", "piedadeSwitch"]) {
                tabTo(name)
                verify(inView(findChild(page, name), list), name + " at " + list.contentY)
            }
            verify(list.contentY > 0, "the list came down with the focus")
            // And Shift+Tab takes it up again.
            for (let press = 0; press < 10 && !focusIn("darkModeSwitch"); ++press)
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(focusIn("darkModeSwitch"), focusChain())
            verify(inView(findChild(page, "darkModeSwitch"), list))
        }

        function test_theResultCardIsATabStop() {
            const page = open("document/PdfPreviewPage.qml", { pdfPath: SessionFixtures.writePdf(1) })
            tabTo("fileCard0")
            keyClick(Qt.Key_Return)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "pdfViewerPage")
        }

        function test_longTextsScrollWithTheKeys_data() {
            return [
                { tag: "terms", url: "about/TermsPage.qml", properties: {}, text: "termsScroll" },
                { tag: "privacy", url: "about/PrivacyPage.qml", properties: {}, text: "privacyScroll" },
                { tag: "about", url: "about/AboutPage.qml", properties: {}, text: "aboutScroll" },
                { tag: "piedade terms", url: "settings/PiedadeTermsPage.qml", properties: { readOnly: false },
                  text: "piedadeTermsText" }
            ]
        }
        function test_longTextsScrollWithTheKeys(data) {
            root.height = 500
            const page = open(data.url, data.properties)
            const text = findChild(page, data.text)
            tryVerify(() => text.contentHeight > text.height)
            // The text's height settles as its paragraphs lay out, later on a loaded machine.
            let laidOut = -1
            tryVerify(() => {
                const settled = laidOut === text.contentHeight
                laidOut = text.contentHeight
                return settled
            }, 5000, "the text's height settles")
            const top = text.contentY
            const end = text.originY + text.contentHeight + text.bottomMargin - text.height
            keyClick(Qt.Key_Down)
            compare(text.contentY, top + 48)
            keyClick(Qt.Key_PageDown)
            verify(text.contentY > top + 48 + text.height / 2)
            keyClick(Qt.Key_Home)
            compare(text.contentY, top)
            keyClick(Qt.Key_End)
            compare(text.contentY, end)
            if (data.tag === "piedade terms")
                tryVerify(() => findChild(page, "piedadeTermsAccept").enabled)
            keyClick(Qt.Key_Up)
            compare(text.contentY, end - 48)
        }

        // Return chooses a segment as Space does, and says the choice: a screen reader speaks a
        // radio button's change only after Space. The chosen one and other buttons say nothing.
        function test_returnOnASegmentSaysTheChoice() {
            const view = createTemporaryObject(choicesComponent, root)
            findChild(view, "segment_2").forceActiveFocus(Qt.TabFocusReason)
            announced.clear()
            keyClick(Qt.Key_Return)
            compare(view.segments.current, 2)
            compare(announced.count, 1)
            compare(announced.signalArguments[0][0], "Outros selecionado")
            keyClick(Qt.Key_Return)
            findChild(view, "plainButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(announced.count, 1)
        }

        function test_returnPressesTheDialogsFilledButton() {
            const buttons = [{ label: "Cancelar", value: "cancel" },
                             { label: "Manter ambos", value: "keepBoth", emphasis: ButtonEmphasis.Outlined },
                             { label: "Substituir", value: "replace", emphasis: ButtonEmphasis.Filled, destructive: true }]
            ask({ content: "qrc:/Paginor/presentation/widgets/pages/DuplicateFileNotice.qml", buttons: buttons })
            keyClick(Qt.Key_Return)
            tryVerify(() => answered)
            compare(answer, "replace")

            // A button reached with Tab keeps Return for itself.
            answered = false
            const popup = ask({ title: "Arquivo já existe", buttons: buttons })
            for (let press = 0; press < 5 && !focusIn("dialogButton0"); ++press)
                keyClick(Qt.Key_Tab)
            verify(focusIn("dialogButton0"), focusChain())
            keyClick(Qt.Key_Enter)
            tryVerify(() => answered)
            compare(answer, "cancel")

            // Without a filled button, Return leaves the question open.
            answered = false
            ask({ title: "Sair?", buttons: [{ label: "Sair", value: "leave" }] })
            keyClick(Qt.Key_Return)
            wait(50)
            verify(!answered)
            keyClick(Qt.Key_Escape)
            tryVerify(() => answered)
        }

        function test_returnInTheSplitFieldSplits() {
            const popup = ask({ title: "Dividir / extrair páginas",
                                content: "qrc:/Paginor/presentation/widgets/home/SplitPdfDialog.qml",
                                contentProperties: { pageCount: 10 } })
            const field = findChild(popup.contentItem, "splitCountField")
            tryVerify(() => field.activeFocus)
            field.selectAll()
            keyClick("0")
            // No groups: "Dividir" is off, and so is Return.
            keyClick(Qt.Key_Return)
            wait(50)
            verify(!answered)
            field.selectAll()
            keyClick("3")
            keyClick(Qt.Key_Return)
            tryVerify(() => answered)
            compare(answer.groups.length, 4)
            compare(answer.deleteOriginal, false)
        }

        function test_returnInAFieldSubmitsTheForm() {
            const page = open("documentForm", { formData: null, deferDraftConflict: false })
            tryVerify(() => findChild(page, "formLocationSelector"))
            findChild(page, "formLocationSelector").selection.choose(LocationTypes.CasaDeOracao)
            page.controller.houseNumber.text = "12-3456"
            const box = findChild(findChild(page, "formDepartment"), "departmentField").box
            box.activated(FormChoices.departments.indexOf("Administração"))
            tryVerify(() => findChild(page, "formFileName"))
            const input = findChild(findChild(page, "formFileName"), "fieldInput")
            input.forceActiveFocus()
            keyClick("A")
            keyClick(Qt.Key_Return)
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "scannerPage")
        }

        // Where a focus ring stands on the control, the control drawn with it and without it
        // differ by 3:1 or more all along its straight runs, in both themes.
        function test_theFocusRingStandsOutOnTheMainRoadsButtons_data() {
            const rows = []
            for (const dark of [false, true]) {
                const theme = dark ? ", dark" : ", light"
                rows.push({ tag: "Importar imagens" + theme, dark: dark, crop: false, name: "scanButton" })
                rows.push({ tag: "Importar PDF" + theme, dark: dark, crop: false, name: "pdfButton" })
                rows.push({ tag: "Auto" + theme, dark: dark, crop: true, name: "cropModeAuto" })
            }
            return rows
        }
        function test_theFocusRingStandsOutOnTheMainRoadsButtons(data) {
            AppTheme.dark = data.dark
            const holder = data.crop
                ? createTemporaryObject(cropComponent, root,
                                        { controller: CropFixtures.controller([0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8],
                                                                              [], CropEditorController.Auto) })
                : createTemporaryObject(captureComponent, root)
            const control = findChild(holder, data.name)
            verify(control.visible && control.enabled)
            if (data.crop)
                verify(control.checked)
            waitForRendering(holder)
            // The window's picture (a grab of an item takes its place in its parent as its
            // place in the window), read at the control's place in it.
            const plain = grabImage(root)
            control.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(focusRing, "target", control)
            waitForRendering(holder)
            const ringed = grabImage(root)
            const origin = control.mapToItem(root, 0, 0)

            const middle = focusRing.border.width / 2
            const round = focusRing.radius + middle
            const points = []
            for (let t = 0; t <= 1; t += 0.125) {
                const x = focusRing.x + round + (focusRing.width - 2 * round) * t
                points.push([x, focusRing.y + middle], [x, focusRing.y + focusRing.height - middle])
            }
            const y = focusRing.y + focusRing.height / 2
            points.push([focusRing.x + middle, y], [focusRing.x + focusRing.width - middle, y])
            for (const point of points) {
                verify(point[0] >= 0 && point[1] >= 0 && point[0] < control.width && point[1] < control.height,
                       "the ring stands on the control")
                const x = Math.round(origin.x + point[0])
                const y = Math.round(origin.y + point[1])
                const ratio = AppTheme.contrastRatio(plain.pixel(x, y), ringed.pixel(x, y))
                verify(ratio >= 3, "at " + x + "," + y + ": " + plain.pixel(x, y) + " to " + ringed.pixel(x, y)
                       + ", " + ratio.toFixed(2))
            }
        }

        // The editor's hint over a white page showing through its badge, and "Aplicar a todas"
        // on the crop review's black, in both themes.
        function test_textsOverPagesAndBlackScreensAreLegible_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }
        function test_textsOverPagesAndBlackScreensAreLegible(data) {
            AppTheme.dark = data.dark
            const holdView = createTemporaryObject(compareComponent, root)
            const hint = findChild(holdView, "compareHint")
            verify(hint.visible)
            const caption = hint.children[0]
            for (const page of [Qt.color("#FFFFFF"), Qt.color("#000000")]) {
                const badge = over(hint.color, hint.color.a, page)
                const text = over(caption.color, caption.color.a, badge)
                const ratio = AppTheme.contrastRatio(text, badge)
                verify(ratio >= 4.5, "\"" + caption.text + "\" over " + page + ": " + ratio.toFixed(2))
            }

            const crop = createTemporaryObject(cropComponent, root,
                                               { controller: CropFixtures.controller([0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8],
                                                                                     [], CropEditorController.Auto),
                                                 imageBytes: ScreenFixtures.imageBytes(40, 50, "orange") })
            const applyAll = findChild(crop, "cropApplyAll")
            tryVerify(() => applyAll.visible && applyAll.enabled)
            const label = applyAll.contentItem
            const ratio = AppTheme.contrastRatio(label.color, Qt.color("#000000"))
            verify(ratio >= 4.5, "\"Aplicar a todas\" on black: " + ratio.toFixed(2))
        }

        // The contrast of a text as drawn: the glyphs' darkest tenth (the lightest, on a dark
        // ground) against the ground, the colour most of the text's box shows. Antialiased
        // small glyphs come out lighter than their colour, so the colour pair alone says little.
        function drawnContrast(image, item, holder) {
            const box = item.mapToItem(holder, 0, 0, item.width, item.height)
            const counts = {}
            const pixels = []
            for (let y = Math.ceil(box.y); y < Math.floor(box.y + box.height); ++y) {
                for (let x = Math.ceil(box.x); x < Math.floor(box.x + box.width); ++x) {
                    const pixel = image.pixel(x, y)
                    const key = pixel.toString()
                    counts[key] = (counts[key] || 0) + 1
                    pixels.push(pixel)
                }
            }
            let ground = null
            for (const key in counts) {
                if (ground === null || counts[key] > counts[ground])
                    ground = key
            }
            const ratios = pixels.map(pixel => AppTheme.contrastRatio(pixel, Qt.color(ground)))
                                 .filter(ratio => ratio > 1.5)
                                 .sort((a, b) => b - a)
            return ratios.length === 0 ? 1 : ratios[Math.floor(ratios.length / 10)]
        }

        function withText(item, text) {
            if (item.text === text)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = withText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_theSmallestTextsReadAsDrawn_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }
        function test_theSmallestTextsReadAsDrawn(data) {
            AppTheme.dark = data.dark
            // Below the screen's top, where the grid's hint stands.
            const holder = createTemporaryObject(smallTextsComponent, root, { y: 480 })
            const texts = []
            const chips = findChild(holder, "fileChips")
            for (let i = 0; i < chips.children.length; ++i) {
                const chip = chips.children[i]
                if (chip.text !== undefined && chip.text !== "")
                    texts.push({ what: "tag " + chip.text, item: chip })
            }
            for (const name of ["fieldLabel", "fieldCounter", "linkSubtitle"])
                texts.push({ what: name, item: findChild(holder, name) })
            // A second field, focused: its label takes the primary colour.
            const focused = findChild(holder, "focusedField")
            focused.input.forceActiveFocus()
            texts.push({ what: "focused fieldLabel", item: findChild(focused, "fieldLabel") })

            SessionFixtures.addPhotos(2)
            const pages = open("documentPages", {})
            const hint = withText(pages, "Segure para selecionar · arraste para reordenar")
            texts.push({ what: "the grid's hint", item: hint })

            waitForRendering(holder)
            const image = grabImage(root)
            const measured = []
            let failing = []
            for (const text of texts) {
                verify(text.item && text.item.visible, text.what)
                const ratio = drawnContrast(image, text.item, root)
                measured.push(text.what + " " + ratio.toFixed(2))
                if (ratio < 4.5)
                    failing.push(text.what + " " + ratio.toFixed(2))
            }
            verify(failing.length === 0, "under 4.5:1: " + failing.join("; ") + " (all: " + measured.join("; ") + ")")
        }

        // A sheet opened from the keyboard hands the keyboard's focus on: its first control
        // shows the ring and Return presses it, as Space does; closed, the focus goes back to
        // the opener with its ring, where Return opens it again.
        function test_aSheetOpenedFromTheKeyboardTakesReturn_data() {
            return [
                { tag: "rows", first: "option-scan", answer: "scan",
                  request: { kind: "sheet", content: "qrc:/Paginor/presentation/widgets/pages/SheetOptionRows.qml",
                             contentProperties: { options: [
                                 { value: "scan", icon: "add_photo_alternate", label: "Importar imagens" },
                                 { value: "pdf", icon: "picture_as_pdf", label: "Importar PDF" }] } } },
                { tag: "buttons", first: "dialogButton0", answer: "camera",
                  request: { kind: "sheet", title: "Substituir foto",
                             buttons: [{ label: "Câmera", value: "camera" }, { label: "Galeria", value: "gallery" }] } }
            ]
        }
        function test_aSheetOpenedFromTheKeyboardTakesReturn(data) {
            const view = createTemporaryObject(choicesComponent, root)
            const opener = findChild(view, "plainButton")
            let opened = 0
            opener.clicked.connect(() => {
                ++opened
                DialogPresenter.ask(data.request).then(value => { answer = value; answered = true })
            })
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(opened, 1)
            tryVerify(() => DialogPresenter.topPopup && DialogPresenter.topPopup.opened)
            tryVerify(() => focusIn(data.first), 5000, "the first control has the focus")
            verify(root.Window.activeFocusItem.visualFocus, "the ring shows on the first control")
            keyClick(Qt.Key_Return)
            tryVerify(() => answered)
            compare(answer, data.answer)

            tryCompare(DialogPresenter, "openCount", 0)
            tryVerify(() => opener.activeFocus)
            verify(opener.visualFocus, "back on the opener, with its ring")
            keyClick(Qt.Key_Return)
            compare(opened, 2)
            tryVerify(() => DialogPresenter.topPopup && DialogPresenter.topPopup.opened)
            keyClick(Qt.Key_Escape)
            tryCompare(DialogPresenter, "openCount", 0)
            // The next screens get the focus from the stack, not from this view once it goes.
            stack.forceActiveFocus()
        }

        // The page's options open with the focus on their first row, the arrows go on round the
        // rows, and Return answers the one reached.
        function test_theArrowsStepThroughThePageOptions() {
            const popup = ask({ kind: "sheet", content: "qrc:/Paginor/presentation/pages/page_grid/PageOptionsSheet.qml" })
            const body = popup.body.contentItem
            tryVerify(() => body !== null)
            tryVerify(() => focusIn("option-edit"), 5000, "the first row has the focus")
            keyClick(Qt.Key_Down)
            verify(focusIn("option-crop"), focusChain())
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            verify(focusIn("option-delete"), focusChain())
            keyClick(Qt.Key_Return)
            tryVerify(() => answered)
            compare(answer, "delete")
        }
    }
}
