pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The home screen: the filed documents by locality, department, year and month with the
// recent files on top, and the search over names and recognised text. The lists and their
// state are HomeProvider's; the flows are the controller's.
Screen {
    id: page
    objectName: "homePage"
    // A Piedade month folder ("PIEDADE/2024/MARCO") to open instead of the top level.
    property string initialFolder: ""
    title: filesFlow.selectionMode ? filesFlow.selectedPaths.length + " selecionado(s)" : "Paginor"

    readonly property int level: App.homeProvider ? App.homeProvider.level : HomeProvider.Localities
    readonly property var levelModel: !App.homeProvider ? null
        : level === HomeProvider.Localities ? App.homeProvider.localities
        : level === HomeProvider.Departments ? App.homeProvider.departments
        : level === HomeProvider.Years ? App.homeProvider.years
        : level === HomeProvider.Months ? App.homeProvider.months
        : App.homeProvider.files
    readonly property bool canShare: filesFlow.canShare
    readonly property bool canReveal: filesFlow.canReveal

    required property HomePageController controller
    Binding { target: page.controller; property: "initialFolder"; value: page.initialFolder }
    // Settings, tutorials, tips and about, on top of home.
    HomeMenu { id: homeMenu; navigator: Navigator }
    // What is done with saved files, and the selection of a folder's files.
    readonly property HomeFilesController filesFlow: controller.files
    UiErrorListener {
        listenable: App.documentProvider
    }
    // The split tool's failures: an unreadable PDF, a split that saved nothing.
    UiErrorListener {
        listenable: App.pdfToolsProvider
    }
    readonly property int draftPageCount: App.documentProvider.draftSummary ? App.documentProvider.draftSummary.pageCount : 0
    // Qt 6.4's lint takes Qt.callLater for a property and warns; it is Qt's own function.
    Component.onCompleted: Qt.callLater(page.controller.start) // qmllint disable type

    background: Rectangle { color: AppTheme.colors.background }

    bar.hasBack: page.level !== HomeProvider.Localities
    // An empty level says so on arrival, as its placeholder shows it, and the draft card above it.
    summary: !App.homeProvider || App.homeProvider.isLoading || page.controller.searchOpen || tree.count > 0 ? ""
             : page.controller.emptyLevelSummary(page.level, page.draftPageCount,
                   emptyLevel.subtitle !== "" ? emptyLevel.title + ". " + emptyLevel.subtitle : emptyLevel.title)
    // What a search found is spoken once the typing and the content pass have settled.
    readonly property string searchOutcome: {
        if (!App.homeProvider || page.controller.searchText === "" || App.homeProvider.isContentSearching)
            return ""
        const found = App.homeProvider.searchResults.count
        return found === 0 ? noResults.text
             : found === 1 ? "1 resultado encontrado" : found + " resultados encontrados"
    }
    onSearchOutcomeChanged: searchOutcomeTimer.restart()
    Timer {
        id: searchOutcomeTimer
        interval: 700
        onTriggered: if (page.searchOutcome !== "") Announcer.announce(page.searchOutcome)
    }
    bar.titleCentered: true
    backAction: page.leaveLevel
    // Escape has a way of its own: it leaves the search first.
    backKeysEnabled: false
    barActions: [
        IconButton {
            objectName: "searchToggle"
            visible: !page.filesFlow.selectionMode
            iconName: page.controller.searchOpen ? "close" : "search"
            tip: page.controller.searchOpen ? "Fechar busca" : "Buscar"
            onClicked: page.controller.searchOpen ? page.controller.closeSearch() : page.controller.openSearch()
        },
        // The files level's selection actions.
        IconButton {
            objectName: "startSelecting"
            visible: page.level === HomeProvider.Files && !page.filesFlow.selectionMode && page.filesFlow.offersSelection
            iconName: "checklist"
            tip: "Selecionar arquivos"
            onClicked: page.filesFlow.startSelecting()
        },
        IconButton {
            objectName: "toggleSelectAll"
            visible: page.level === HomeProvider.Files && page.filesFlow.selectionMode
            iconName: page.filesFlow.allSelected ? "deselect" : "select_all"
            tip: page.filesFlow.allSelected ? "Desmarcar todos" : "Selecionar todos"
            onClicked: page.filesFlow.toggleSelectAll()
        },
        IconButton {
            objectName: "mergeSelected"
            visible: page.level === HomeProvider.Files && page.filesFlow.selectionMode
            enabled: page.filesFlow.canMerge
            iconName: "merge"
            tip: "Juntar selecionados"
            onClicked: page.controller.mergeSelected()
        },
        IconButton {
            objectName: "shareSelected"
            visible: page.level === HomeProvider.Files && page.filesFlow.selectionMode && page.filesFlow.canShare
            enabled: page.filesFlow.canShareSelected
            iconName: "share"
            tip: "Compartilhar selecionados"
            onClicked: page.filesFlow.shareSelectedFiles()
        },
        IconButton {
            objectName: "exitSelection"
            visible: page.level === HomeProvider.Files && page.filesFlow.selectionMode
            iconName: "close"
            tip: "Cancelar seleção"
            onClicked: page.filesFlow.exitSelectionMode()
        },
        IconButton {
            id: homeMenuButton
            objectName: "homeMenuButton"
            visible: !page.filesFlow.selectionMode
            iconName: "more_vert"
            tip: "Menu"
            onClicked: homeMenuPopup.openBelowOpener()
            KeyboardMenu {
                id: homeMenuPopup
                opener: homeMenuButton
                objectName: "homeMenu"
                endFirst: true
                Instantiator {
                    model: homeMenu.entries
                    delegate: KeyboardMenuItem {
                        required property var modelData
                        objectName: "menu_" + modelData.value
                        text: modelData.label
                        onTriggered: homeMenu.open(modelData.value)
                    }
                    onObjectAdded: (index, object) => homeMenuPopup.insertItem(index, object)
                    onObjectRemoved: (index, object) => homeMenuPopup.removeItem(object)
                }
            }
        }
    ]

    // While a level loads, the whole body is a spinner.
    BusyIndicator {
        objectName: "homeLoading"
        anchors.centerIn: parent
        visible: App.homeProvider.isLoading
        running: visible
    }

    ColumnLayout {
        objectName: "searchMode"
        anchors.fill: parent
        visible: !App.homeProvider.isLoading && page.controller.searchOpen
        spacing: 0

        TextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.margins: 16
            focus: page.controller.searchOpen
            placeholderText: "Buscar documentos..."
            Accessible.name: "Buscar documentos"
            leftPadding: 44
            rightPadding: text !== "" ? 44 : 12
            text: page.controller.searchText
            onTextEdited: page.controller.setSearchText(text)
            onVisibleChanged: if (visible) forceActiveFocus()
            Icon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 22
                color: AppTheme.colors.secondaryText
            }
            IconButton {
                objectName: "clearSearch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: searchField.text !== ""
                iconName: "clear"
                iconSize: 20
                iconColor: AppTheme.colors.secondaryText
                tip: "Limpar busca"
                onClicked: {
                    page.controller.setSearchText("")
                    searchField.forceActiveFocus()
                }
            }
        }
        ContentSearchIndicator {
            Layout.fillWidth: true
            visible: page.controller.searchText !== "" && App.homeProvider.isContentSearching
        }
        SearchResultsList {
            id: searchResults
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controller.searchText !== "" && App.homeProvider.searchResults.count > 0
            model: App.homeProvider.searchResults
            hasShare: page.canShare
            hasReveal: page.canReveal
            onOpenRequested: file => page.filesFlow.openFile(file)
            onShareRequested: file => page.filesFlow.shareFile(file)
            onRevealRequested: file => page.filesFlow.revealFile(file)
        }
        Label {
            id: noResults
            objectName: "noResults"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.controller.searchText !== "" && App.homeProvider.searchResults.count === 0
                     && !App.homeProvider.isContentSearching
            text: "Nenhum resultado encontrado"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: AppTheme.bodyLarge
            color: AppTheme.colors.secondaryText
        }
        // Keeps the field and the indicator at the top while nothing else fills the screen
        // (an empty field, or a content search that has found nothing yet).
        Item {
            Layout.fillHeight: true
            visible: !searchResults.visible && !noResults.visible
        }
    }

    HomeLevelList {
        id: tree
        objectName: "homeTree"
        anchors.fill: parent
        visible: !App.homeProvider.isLoading && !page.controller.searchOpen
        model: page.levelModel
        spacing: 8
        boundsBehavior: Flickable.DragOverBounds
        // A level opens at its top: the draft card, "Recentes" and the heading. They arrive
        // after the first layout (and again on coming back to the top level), and a list
        // keeps its position while its header grows, which would leave them scrolled away.
        // Until the user scrolls, the list stays at its top.
        property bool keepsTop: true
        function toTop() {
            keepsTop = true
            positionViewAtBeginning()
        }
        onModelChanged: toTop()
        onOriginYChanged: if (keepsTop) positionViewAtBeginning()
        onMovementStarted: keepsTop = false
        onMovementEnded: keepsTop = atYBeginning
        onDragEnded: {
            if (contentY < originY - 72 && !refreshing) {
                refreshing = true
                page.controller.refresh().then(function() { tree.refreshing = false })
            }
        }

        level: page.level
        draftPageCount: page.draftPageCount
        canShare: page.canShare
        canReveal: page.canReveal
        onContinueDraft: page.controller.continueDraft()
        onDiscardDraft: page.controller.discardDraft()
        onOpenRequested: file => page.filesFlow.openFile(file)
        onEditRequested: file => page.controller.editPdf(file)
        onShareRequested: file => page.filesFlow.shareFile(file)
        onRevealRequested: file => page.filesFlow.revealFile(file)
        onDeleteRequested: file => page.filesFlow.confirmDelete(file)

        delegate: Item {
            id: entry
            required property var model
            required property int index
            // Anchored, not bound to the view's width: the screen's teardown resizes the view,
            // and no script may run on the gone delegate then.
            anchors.left: parent ? parent.left : undefined
            anchors.right: parent ? parent.right : undefined
            height: loader.implicitHeight
            ComponentSlot {
                id: loader
                x: 16
                width: entry.width - 32
                sourceComponent: page.level === HomeProvider.Files ? fileRow : folderRow
            }
            Component {
                id: folderRow
                FolderTile {
                    readonly property var look: page.controller.folderLook(page.level, entry.model.title)
                    title: entry.model.title
                    iconName: look.icon
                    accent: look.color ?? AppTheme.colors.primary
                    askDelete: function() { return page.controller.askDeleteFolder(entry.model.title, entry.model.value) }
                    onTapped: page.controller.openEntry(entry.model.value)
                }
            }
            Component {
                id: fileRow
                FileTile {
                    file: entry.model.file
                    totalParts: entry.model.totalParts
                    selectionMode: page.filesFlow.selectionMode
                    selected: page.filesFlow.selectedPaths.indexOf(entry.model.path) >= 0
                    hasEdit: true
                    hasSplit: true
                    hasShare: page.canShare
                    hasReveal: page.canReveal
                    onTapped: page.filesFlow.openFile(file)
                    onOpenRequested: page.filesFlow.openFile(file)
                    onEditRequested: page.controller.editPdf(file)
                    onShareRequested: page.filesFlow.shareFile(file)
                    onRevealRequested: page.filesFlow.revealFile(file)
                    onDeleteRequested: page.filesFlow.confirmDelete(file)
                    onSplitRequested: page.filesFlow.splitPdf(file)
                    onLongPressed: page.filesFlow.enterSelectionMode(file)
                    onToggleSelected: page.filesFlow.toggleFileSelection(file)
                }
            }
        }

        EmptyState {
            id: emptyLevel
            objectName: "emptyLevel"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 60
            visible: tree.count === 0
            icon: page.level === HomeProvider.Files ? "insert_drive_file" : "folder"
            title: page.level === HomeProvider.Months ? "Nenhum mês encontrado"
                 : page.level === HomeProvider.Files ? "Nenhum arquivo encontrado" : "Nenhum documento"
            subtitle: page.level === HomeProvider.Localities || page.level === HomeProvider.Departments || page.level === HomeProvider.Years
                      ? "Escaneie seu primeiro documento" : ""
        }
    }

    // "Escanear": a new document through the form.
    RoundButton {
        id: scanButton
        objectName: "scanFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        implicitHeight: 56
        radius: 16
        leftPadding: 16
        rightPadding: 20
        Material.background: AppTheme.colors.primary
        Material.elevation: 6
        font.capitalization: Font.MixedCase
        text: "Escanear"
        Accessible.name: text
        contentItem: RowLayout {
            spacing: 12
            Icon { name: "document_scanner"; size: 24; color: AppTheme.colors.onPrimary }
            Label {
                text: scanButton.text
                font.pixelSize: AppTheme.titleMedium.pixelSize
                font.weight: Font.DemiBold
                color: AppTheme.colors.onPrimary
                Accessible.ignored: true
            }
        }
        onClicked: page.controller.startNewDocument()
    }

    function leaveLevel() {
        if (page.filesFlow.selectionMode)
            page.filesFlow.exitSelectionMode()
        page.controller.goBack()
    }
    // Escape leaves the search, else goes up a level as the back arrow does.
    ScreenShortcut {
        screen: page
        sequences: ["Escape"]
        when: page.controller.searchOpen || page.level !== HomeProvider.Localities
        onActivated: page.controller.searchOpen ? page.controller.closeSearch() : page.leaveLevel()
    }
}
