import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// The home list controls bind to what they are given: counts, tags, menus, snippets and the
// folder swipe's answer.
Item {
    id: root
    width: 500
    height: 700

    property var pdf: ({
        path: "/d/TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2).pdf",
        name: "BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2).pdf",
        displayName: "BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2)",
        department: "TESOURARIA", year: 2024, month: "MARCO", size: 1536, locality: "BR 22-0001",
        modified: new Date(2024, 2, 5, 9, 7), isPiedade: false, isImage: false, formattedSize: "1.5 KB",
        pathLine: "2024/MARCO/TESOURARIA"
    })
    property var batch: ({
        path: "/d/PIEDADE/2024/MARCO/000123_000456_env_frente_MARCO_2024.jpg",
        name: "000123_000456_env_frente_MARCO_2024.jpg", displayName: "000123_000456_env_frente_MARCO_2024",
        department: "PIEDADE", year: 2024, month: "MARCO", size: 1023, locality: "Revi ve Rovadez",
        modified: new Date(2024, 2, 5, 9, 7), isPiedade: true, isImage: true, formattedSize: "1023 B",
        pathLine: "2024/MARCO/PIEDADE"
    })

    Column {
        width: parent.width
        spacing: 8
        DraftCard { id: draft; width: parent.width; pageCount: 1 }
        FileTile { id: tile; width: parent.width; file: root.pdf; totalParts: 3; hasEdit: true; hasSplit: true }
        FileTile { id: batchTile; width: parent.width; file: root.batch; selectionMode: true; selected: true }
        FolderTile { id: folder; width: parent.width; title: "TESOURARIA" }
        ContentSearchIndicator { id: indicator; width: parent.width }
        SearchResultsList {
            id: results
            width: parent.width
            height: 100
            model: ListModel { id: hits }
        }
    }

    SignalSpy { id: toggles; target: batchTile; signalName: "toggleSelected" }
    SignalSpy { id: holds; target: batchTile; signalName: "longPressed" }

    TestCase {
        name: "HomeControls"
        when: windowShown

        function texts(item, name) {
            const found = []
            function walk(node) {
                if (node.objectName === name) found.push(node)
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i])
            }
            walk(item)
            return found
        }

        function test_draftCountLine() {
            compare(findChild(draft, "draftPageCount").text, "1 página")
            draft.pageCount = 0
            compare(findChild(draft, "draftPageCount").text, "0 páginas")
        }

        // "Descartar" keeps the error colour, and it and the count stay legible on the card,
        // in both themes.
        function test_draftCardTextsAreLegibleOnIt() {
            const theme = AppTheme.dark
            const discard = findChild(findChild(draft, "discardDraftButton"), "actionButtonText")
            const count = findChild(draft, "draftPageCount")
            for (const dark of [false, true]) {
                AppTheme.dark = dark
                compare(discard.color, AppTheme.colors.error)
                for (const text of [discard, count]) {
                    const ratio = AppTheme.contrastRatio(text.color, draft.color)
                    verify(ratio >= 4.5, "\"" + text.text + "\"" + (dark ? " (dark)" : "") + ": " + ratio)
                }
            }
            AppTheme.dark = theme
        }

        function test_fileTileTagsAndMenu() {
            compare(findChild(tile, "fileName").text, root.pdf.displayName)
            const chips = FileChips.forFile(root.pdf, 3, AppTheme.colors.surface, AppTheme.colors.secondaryText)
            compare(chips.map(c => c.text),
                    ["TESOURARIA", "Depósitos", "CONTA CORRENTE", "Parte 2 de 3", "05/03/24 09:07", "1.5 KB"])
            compare(findChild(tile, "fileChips").children.length - 1, 6)
            const entries = FileMenuEntries.forFile(false, true, true, false, false)
            compare(entries.map(e => e.label), ["Abrir", "Editar", "Dividir / extrair páginas", "Excluir"])
        }

        // A screen reader tells the rows apart: each row, and its options, by its whole name.
        function test_rowsAndTheirOptionsAreNamedAfterTheirFiles() {
            for (const row of [tile, batchTile]) {
                compare(row.Accessible.role, Accessible.Button)
                compare(row.Accessible.name, row.file.displayName)
            }
            const options = findChild(tile, "fileOptionsButton")
            compare(options.Accessible.name, "Opções de " + root.pdf.displayName)
            compare(options.ToolTip.text, "Opções do arquivo")
            compare(folder.Accessible.name, "TESOURARIA")
        }

        // Opened from the keyboard, the menu's first entry has the focus; opened by a click, none.
        // Escape gives the focus straight back to the button, with its ring, passing by nothing
        // else (a screen reader would say each of them).
        function test_aMenuOpenedByKeysFocusesItsFirstEntry() {
            const options = findChild(tile, "fileOptionsButton")
            const menu = findChild(options, "fileOptionsMenu")
            options.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            compare(menu.currentIndex, 0)
            verify(menu.itemAt(0).activeFocus)
            keyClick(Qt.Key_Down)
            compare(menu.currentIndex, 1)
            const window = root.Window.window
            const passed = []
            const record = () => passed.push(window.activeFocusItem)
            window.activeFocusItemChanged.connect(record)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            window.activeFocusItemChanged.disconnect(record)
            verify(options.activeFocus && options.visualFocus, "the focus is back on the button")
            compare(passed.length, 1, "the focus went by " + passed)

            // A click from elsewhere: the button had no keyboard focus.
            tile.forceActiveFocus(Qt.MouseFocusReason)
            mouseClick(options)
            tryCompare(menu, "opened", true)
            compare(menu.currentIndex, -1)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        // Opened by a click, the first arrow press picks an entry (Up the last one), which then
        // has the focus as from the keyboard and answers Space; the menu holds its entries
        // whole, inside the window.
        function test_aMenuOpenedByAClickTakesTheFirstArrow_data() {
            return [
                { tag: "Up", key: Qt.Key_Up, reached: "menuEntry_delete", asked: "deleteRequested" },
                { tag: "Down", key: Qt.Key_Down, reached: "menuEntry_open", asked: "openRequested" },
            ]
        }
        function test_aMenuOpenedByAClickTakesTheFirstArrow(data) {
            const options = findChild(tile, "fileOptionsButton")
            const menu = findChild(options, "fileOptionsMenu")
            let asked = 0
            const listener = () => ++asked
            tile[data.asked].connect(listener)
            try {
                mouseClick(options)
                tryCompare(menu, "opened", true)
                compare(menu.currentIndex, -1)
                keyClick(data.key)
                const entry = menu.itemAt(menu.currentIndex)
                compare(entry.objectName, data.reached)
                verify(entry.activeFocus && entry.visualFocus, "the entry has the focus and the ring")
                for (let i = 0; i < menu.count; ++i)
                    verify(menu.width >= menu.itemAt(i).implicitWidth, menu.itemAt(i).objectName + " is whole")
                const box = menu.contentItem.mapToItem(null, 0, 0)
                verify(box.x >= 0 && box.x + menu.contentItem.width <= root.Window.width, "inside the window")
                keyClick(Qt.Key_Space)
                tryCompare(menu, "visible", false)
                compare(asked, 1)
            } finally {
                tile[data.asked].disconnect(listener)
            }
        }

        // Each entry of a row's menu, found by its action's name, asks for that action.
        function test_eachMenuEntryAsksForItsAction() {
            const requests = { open: "openRequested", edit: "editRequested", split: "splitRequested",
                               delete: "deleteRequested" }
            const asked = []
            const listeners = Object.keys(requests).map(name => [requests[name], () => asked.push(name)])
            for (const [request, listener] of listeners)
                tile[request].connect(listener)
            try {
                const options = findChild(tile, "fileOptionsButton")
                const menu = findChild(options, "fileOptionsMenu")
                for (const name of Object.keys(requests)) {
                    mouseClick(options)
                    tryCompare(menu, "opened", true)
                    let entry = null
                    for (let i = 0; i < menu.count; ++i) {
                        if (menu.itemAt(i).objectName === "menuEntry_" + name)
                            entry = menu.itemAt(i)
                    }
                    verify(entry, name)
                    mouseClick(entry)
                    tryCompare(menu, "visible", false)
                }
            } finally {
                for (const [request, listener] of listeners)
                    tile[request].disconnect(listener)
            }
            compare(asked, Object.keys(requests))
        }

        function test_batchFileCannotBeSelected() {
            const box = findChild(batchTile, "fileCheckBox")
            verify(box.visible)
            verify(!box.checked)
            verify(!box.enabled)
            mouseClick(batchTile)
            compare(toggles.count, 0)
            mousePress(batchTile); wait(900); mouseRelease(batchTile)
            compare(holds.count, 0)
        }

        function test_folderSwipeAnsweredFalseComesBack() {
            let asked = 0
            folder.askDelete = function() {
                asked++
                return { then: function(done) { done(false) } }
            }
            folder.swipe.open(SwipeDelegate.Right)
            folder.swipe.completed()
            compare(asked, 1)
            tryCompare(folder.swipe, "position", 0)
        }

        // Bold on screen, plain words for a screen reader.
        function test_snippetReadsAsItsWords() {
            hits.append({ file: Object.assign({ snippet: "ata de <reunião>", snippetBefore: "ata de <",
                                                snippetMatch: "reunião", snippetAfter: ">",
                                                hitDescription: "Pasta: 2024/MARCO/TESOURARIA. Trecho: ata de <reunião>" },
                                              root.pdf) })
            tryVerify(() => texts(results, "resultSnippet").length === 1)
            const snippet = texts(results, "resultSnippet")[0]
            compare(snippet.text, "ata de &lt;<b>reunião</b>&gt;")
            compare(snippet.Accessible.name, "ata de <reunião>")
            // The row itself reads where the hit is filed and what it found.
            compare(findChild(results, "searchResult0").Accessible.description,
                    "Pasta: 2024/MARCO/TESOURARIA. Trecho: ata de <reunião>")
        }

        function test_contentIndicatorIsOneAlert() {
            compare(indicator.Accessible.role, Accessible.AlertMessage)
            compare(indicator.Accessible.name, "Buscando no conteúdo…")
        }
    }
}
