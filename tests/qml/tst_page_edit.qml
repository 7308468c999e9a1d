import QtQuick
import QtQuick.Controls.Material
import QtTest
import Paginor
import PaginorTest

// The page editor over the application's real document session.
Item {
    id: root
    width: 420
    height: 760

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "grid" }
    }

    Component {
        id: editViewComponent
        EditModeView { width: 420; height: 760; pageCount: 1 }
    }

    readonly property string editorUrl: "qrc:/Paginor/presentation/pages/edit/PageEditPage.qml"

    // The window's Return, as the frame sets it.
    ButtonReturnKey { window: root.Window.window; announcer: Announcer }

    SignalSpy {
        id: announced
        target: Announcer
        signalName: "announced"
    }

    TestCase {
        id: testCase
        name: "PageEdit"
        when: windowShown

        function init() {
            Navigator.attach(stack)
        }

        function cleanup() {
            while (Navigator.depth > 1)
                Navigator.pop()
            tryCompare(stack, "busy", false)
            SessionFixtures.clear()
            AppTheme.dark = false
        }

        function openEditor(properties) {
            let answer = "unset"
            Navigator.push(root.editorUrl, properties).then(value => answer = value)
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            compare(page.objectName, "pageEditPage")
            return { page: page, answer: () => answer }
        }

        function test_editModeTitleArrowsAndTiles() {
            compare(SessionFixtures.addPhotos(3), 3)
            const editor = openEditor({ initialIndex: 1, mode: CropEditModes.Editing })
            const title = findChild(editor.page, "editTitle")
            compare(title.text, "2 de 3")
            verify(findChild(editor.page, "editSize").text.match(/^Total: \d+\.\d MB$/))
            const previous = findChild(editor.page, "editPrevious")
            const next = findChild(editor.page, "editNext")
            verify(previous.visible && next.visible)
            verify(previous.width >= 48 && previous.height >= 48)
            verify(findChild(editor.page, "tileBookSplit").visible, "offered outside a Piedade session")
            verify(!findChild(editor.page, "editUndo").enabled)
            // The actions in their order, side by side at the bar's end.
            const actions = ["editUndo", "homeButton", "editHelp", "editDone"].map(name => findChild(editor.page, name))
            actions.forEach(action => verify(action && action.visible))
            for (let i = 1; i < actions.length; ++i) {
                const gap = actions[i].mapToItem(null, 0, 0).x - actions[i - 1].mapToItem(null, 0, 0).x
                verify(gap > 0 && gap <= actions[i - 1].width + 8, "action " + i + " follows the one before")
            }
            // The two tools read as radio buttons, the shown one chosen; the others are actions.
            const filters = findChild(editor.page, "tileFilters")
            compare(AccessibleNodes.role(filters), 0x2D)
            compare(AccessibleNodes.states(filters).checked, true)
            compare(AccessibleNodes.states(findChild(editor.page, "tileAdjustments")).checked, false)
            compare(AccessibleNodes.role(findChild(editor.page, "tileRotate")), 0x2B)
        }

        // The estimate decides, not its text: 9.94 reads 9.9 and still warns.
        function test_sizeLineWarnsStrictlyAboveTheLimit() {
            const data = [
                { tag: "9.9 light", mb: 9.9, dark: false, colour: "" },
                { tag: "9.94 light", mb: 9.94, dark: false, colour: "#9A3412" },
                { tag: "9.94 dark", mb: 9.94, dark: true, colour: "#FDBA74" },
            ]
            for (const d of data) {
                AppTheme.dark = d.dark
                const view = createTemporaryObject(editViewComponent, root, { estimatedSizeMB: d.mb })
                const size = findChild(view, "editSize")
                compare(size.text, "Total: 9.9 MB", d.tag)
                compare(size.color, d.colour ? Qt.color(d.colour) : AppTheme.colors.secondaryText, d.tag)
            }
        }

        function test_arrowKeysAndEdges() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            verify(!findChild(editor.page, "editPrevious").visible)
            verify(editor.page.Accessible.description.startsWith("Página 1 de 2. Total: "))
            // The shown page's image is named by its number, as the grid's tiles are.
            const image = () => findChild(editor.page, "compare-" + editor.page.controller.currentPageId)
            compare(AccessibleNodes.name(image()), "Página 1")
            // Each move is spoken once, with the page moved to.
            announced.clear()
            keyClick(Qt.Key_Right)
            tryCompare(editor.page.controller, "index", 1)
            tryCompare(findChild(editor.page, "editTitle"), "text", "2 de 2")
            verify(!findChild(editor.page, "editNext").visible)
            compare(AccessibleNodes.name(image()), "Página 2")
            tryCompare(announced, "count", 1, 3000)
            verify(announced.signalArguments[0][0].startsWith("Página 2 de 2. Total: "), announced.signalArguments[0][0])
            compare(editor.page.Accessible.description, announced.signalArguments[0][0])
            keyClick(Qt.Key_Left)
            tryCompare(editor.page.controller, "index", 0)
            tryCompare(announced, "count", 2, 3000)
            verify(announced.signalArguments[1][0].startsWith("Página 1 de 2. "), announced.signalArguments[1][0])
        }

        function test_filterThenUndoThroughTheScreen() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            const controller = editor.page.controller
            tryVerify(() => controller.toolsEnabled)
            const lighten = FilterChoices.filters.find(choice => choice.name === "lighten").filter
            const before = controller.currentFilter
            verify(before !== lighten)
            mouseClick(findChild(editor.page, "filter-lighten"))
            tryCompare(controller, "currentFilter", lighten, 5000)
            const undo = findChild(editor.page, "editUndo")
            tryVerify(() => undo.enabled, 5000)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            tryCompare(controller, "currentFilter", before, 5000)
            tryVerify(() => !undo.enabled, 5000)
        }

        // Return chooses a filter as Space does, and says so once the page has taken it.
        function test_returnOnAFilterSaysItOnceTaken() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            const controller = editor.page.controller
            tryVerify(() => controller.toolsEnabled)
            const other = FilterChoices.filters.find(choice => choice.filter !== controller.currentFilter)
            const button = findChild(editor.page, "filter-" + other.name)
            button.forceActiveFocus(Qt.TabFocusReason)
            announced.clear()
            keyClick(Qt.Key_Return)
            tryVerify(() => AccessibleNodes.states(button).checked, 5000)
            tryCompare(announced, "count", 1)
            compare(announced.signalArguments[0][0], "Filtro " + other.label + " selecionado")
        }

        // A held press shows the page without its edits, served from the run's page pictures.
        function test_holdingThePageShowsTheOriginal() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            tryVerify(() => editor.page.controller.toolsEnabled)
            const id = editor.page.controller.currentPageId
            const hold = findChild(editor.page, "compare-" + id)
            const original = findChild(hold, "compare-original")
            mousePress(hold, hold.width / 2, hold.height / 2)
            tryVerify(() => original.visible, 5000)
            verify(String(original.source).startsWith("image://pages/" + id + "/compare?"), original.source)
            mouseRelease(hold, hold.width / 2, hold.height / 2)
            tryVerify(() => !original.visible)
        }

        // Space held does the same from the keyboard: on the editor as it opens, and on the
        // page reached with Tab, where the ring shows; the arrows still turn the pages there.
        function test_spaceHeldShowsTheOriginal() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            tryVerify(() => editor.page.controller.toolsEnabled)
            const id = editor.page.controller.currentPageId
            const hold = findChild(editor.page, "compare-" + id)
            const original = findChild(hold, "compare-original")
            const hint = findChild(hold, "compareHint")
            verify(hint.visible)
            compare(hint.text, "Segure a imagem ou a tecla Espaço para comparar com o original")
            keyPress(Qt.Key_Space)
            tryVerify(() => original.visible, 5000)
            keyRelease(Qt.Key_Space)
            tryVerify(() => !original.visible)
            verify(!hold.state.pressed)

            // Tab stops on the shown page only.
            for (let press = 0; press < 30 && !hold.activeFocus; ++press)
                keyClick(Qt.Key_Tab)
            verify(hold.activeFocus && hold.visualFocus)
            keyPress(Qt.Key_Space)
            tryVerify(() => original.visible, 5000)
            keyRelease(Qt.Key_Space)
            tryVerify(() => !original.visible)
            keyClick(Qt.Key_Right)
            tryCompare(editor.page.controller, "index", 1, 5000)
            // The focus went along to the page now shown.
            const next = findChild(editor.page, "compare-" + editor.page.controller.currentPageId)
            tryVerify(() => next.activeFocus && next.visualFocus)
        }

        function test_onePageHidesTheApplyToAllBox() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            verify(!findChild(editor.page, "applyToAllBox").visible)
        }

        function test_adjustmentsPanelPerPage() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            mouseClick(findChild(editor.page, "tileAdjustments"))
            const id = editor.page.controller.currentPageId
            tryVerify(() => findChild(editor.page, "adjust-" + id) !== null)
            compare(AccessibleNodes.states(findChild(editor.page, "tileAdjustments")).checked, true)
            compare(AccessibleNodes.states(findChild(editor.page, "tileFilters")).checked, false)
        }

        function test_cropReviewOfOnePageClosesOnSkip() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 1, mode: CropEditModes.Cropping, pageIndices: [1] })
            const crop = findChild(editor.page, "pageEditCrop")
            verify(crop)
            compare(findChild(crop, "cropTitle").visible, true)
            tryVerify(() => findChild(crop, "cropSkip").enabled, 5000)
            mouseClick(findChild(crop, "cropSkip"))
            tryCompare(Navigator, "depth", 1)
            tryVerify(() => editor.answer() === undefined || editor.answer() === null)
        }

        // The pager's arrows by keys: each move is spoken once with the page moved to, and the
        // arrow that ends the way hands the focus to the other one.
        function test_pagerArrowsHandTheFocusOnAtTheEnds() {
            compare(SessionFixtures.addPhotos(2), 2)
            const review = openEditor({ initialIndex: 0, mode: CropEditModes.Cropping, pageIndices: [0, 1] })
            compare(review.page.Accessible.name, "Ajustar recorte")
            compare(review.page.Accessible.description, "Página 1 de 2")
            const next = findChild(review.page, "cropNext")
            const previous = findChild(review.page, "cropPrevious")
            tryVerify(() => next.enabled, 5000)
            next.forceActiveFocus(Qt.TabFocusReason)
            announced.clear()
            keyClick(Qt.Key_Space)
            tryCompare(review.page.controller, "position", 1)
            tryCompare(announced, "count", 1, 3000)
            compare(announced.signalArguments[0][0], "Página 2 de 2")
            tryVerify(() => previous.activeFocus && previous.visualFocus)
            Navigator.pop()
            tryCompare(stack, "busy", false)

            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            const forward = findChild(editor.page, "editNext")
            forward.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(editor.page.controller, "index", 1, 5000)
            const back = findChild(editor.page, "editPrevious")
            tryVerify(() => back.activeFocus && back.visualFocus)
        }

        // In the filters and in the tools the arrows go from choice to choice, choosing nothing
        // and turning no page; an end keeps the focus.
        function test_arrowsMoveWithinTheFiltersAndTheTools() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            const controller = editor.page.controller
            tryVerify(() => controller.toolsEnabled)
            const chosen = controller.currentFilter
            const names = FilterChoices.filters.map(choice => choice.name)
            const first = findChild(editor.page, "filter-" + names[0])
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            verify(findChild(editor.page, "filter-" + names[1]).activeFocus)
            keyClick(Qt.Key_End)
            verify(findChild(editor.page, "filter-" + names[names.length - 1]).activeFocus)
            keyClick(Qt.Key_Right)
            verify(findChild(editor.page, "filter-" + names[names.length - 1]).activeFocus)
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Left)
            verify(first.activeFocus && first.visualFocus)
            compare(controller.currentFilter, chosen)
            compare(controller.index, 0)

            const filters = findChild(editor.page, "tileFilters")
            const adjustments = findChild(editor.page, "tileAdjustments")
            filters.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            verify(adjustments.activeFocus)
            keyClick(Qt.Key_Right)
            verify(adjustments.activeFocus)
            compare(AccessibleNodes.states(filters).checked, true, "moving chooses nothing")
            keyClick(Qt.Key_Left)
            verify(filters.activeFocus)
            compare(controller.index, 0)
            keyClick(Qt.Key_Right)
            findChild(editor.page, "tileRotate").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            tryCompare(controller, "index", 1, 5000)
        }

        function test_recropFromEditModeComesBack() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 1, mode: CropEditModes.Editing })
            tryVerify(() => editor.page.controller.toolsEnabled)
            mouseClick(findChild(editor.page, "tileCrop"))
            tryCompare(editor.page.controller, "mode", CropEditModes.Cropping)
            const crop = findChild(editor.page, "pageEditCrop")
            tryVerify(() => findChild(crop, "cropApply").enabled, 5000)
            mouseClick(findChild(crop, "cropApply"))
            tryCompare(editor.page.controller, "mode", CropEditModes.Editing, 5000)
            compare(editor.page.controller.index, 1)
        }

        // Escape in a crop opened from edit mode leaves the crop, not the editor.
        function test_escapeFromARecropReturnsToEditMode() {
            compare(SessionFixtures.addPhotos(2), 2)
            const editor = openEditor({ initialIndex: 1, mode: CropEditModes.Editing })
            tryVerify(() => editor.page.controller.toolsEnabled)
            mouseClick(findChild(editor.page, "tileCrop"))
            tryCompare(editor.page.controller, "mode", CropEditModes.Cropping)
            tryVerify(() => findChild(findChild(editor.page, "pageEditCrop"), "cropApply").enabled, 5000)
            keyClick(Qt.Key_Escape)
            tryCompare(editor.page.controller, "mode", CropEditModes.Editing)
            compare(Navigator.depth, 2)
            compare(editor.page.controller.index, 1)
            keyClick(Qt.Key_Escape)
            tryCompare(Navigator, "depth", 1)
        }

        function test_escapeClosesWithNoAnswer() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            keyClick(Qt.Key_Escape)
            tryCompare(Navigator, "depth", 1)
        }

        // The spinners over a page (a render running, the comparison picture loading) stand
        // out on the white page and on the black area around it, in both themes.
        function test_pageSpinnersShowOverAPage() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 0, mode: CropEditModes.Editing })
            const spinners = ["pageBusy", "compareSpinner"].map(name => findChild(editor.page, name))
            for (const dark of [false, true]) {
                AppTheme.dark = dark
                for (let i = 0; i < spinners.length; ++i) {
                    verify(spinners[i], "spinner " + i)
                    for (const ground of ["white", "black"]) {
                        const ratio = AppTheme.contrastRatio(spinners[i].Material.accent, ground)
                        verify(ratio >= 3, spinners[i].objectName + " on " + ground + (dark ? " (dark)" : "") + ": " + ratio)
                    }
                }
            }
        }

        // A page split in two or deleted leaves the document and the picture provider at once,
        // while its cell may be laid out anew before it goes (the editor's area changes with
        // the document): the cell asks for the gone picture no more.
        function test_aRemovedPagesCellLetsGoOfItsPicture() {
            const model = createTemporaryQmlObject("import QtQuick; ListModel {}", root)
            for (const id of ["a", "b"])
                model.append({ pageId: id, imageSource: "qrc:/Paginor/assets/images/logo32.png?" + id })
            const view = createTemporaryObject(editViewComponent, root, { pagesModel: model, pageCount: 2 })
            const pager = findChild(view, "editPager")
            tryCompare(pager, "count", 2)
            const picture = findChild(pager.itemAtIndex(0), "editPicture")
            verify(String(picture.source).endsWith("?a"))
            model.remove(0)
            view.height = 700
            pager.forceLayout()
            compare(String(picture.source), "")
            compare(String(findChild(pager.itemAtIndex(0), "editPicture").source).endsWith("?b"), true)
        }

        function test_indexPastTheEnd() {
            compare(SessionFixtures.addPhotos(1), 1)
            const editor = openEditor({ initialIndex: 4, mode: CropEditModes.Editing })
            verify(findChild(editor.page, "editPageMissing").visible)
            verify(!findChild(editor.page, "editTitle").visible)
        }
    }
}
