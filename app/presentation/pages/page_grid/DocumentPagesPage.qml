pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Páginas do Documento": the document's pages as a two-column grid with drag-to-reorder, a
// selection mode with batch actions, undo and redo, and the size strip. The document is the
// session's, the flows are the controller's; this only draws them.
Screen {
    id: page
    objectName: "documentPagesPage"

    // The app bar's PDF action, the add button and the empty grid's choices.
    property Component pdfAction: pdfActionComponent
    property Component addButton: addButtonComponent
    property Component emptyState: captureChoicesComponent

    required property DocumentPagesController controller
    readonly property bool selecting: controller.selection.isActive
    readonly property DocumentProvider document: App.documentProvider

    background: Rectangle { color: AppTheme.colors.background }

    // While pages are selected the selection's own bar stands in for this one.
    bar.visible: !page.selecting
    bar.objectName: "pagesAppBar"
    bar.hasBack: false
    bar.title: "Páginas do Documento"
    summary: page.document.hasPages ? page.controller.sizeText : "Nenhuma página ainda"
    bar.titleInset: 12
    backAction: () => page.controller.goBack()
    backKeysEnabled: !page.typing
    barActions: [
        IconButton {
            objectName: "undoButton"
            enabled: page.document.canUndo
            iconName: "undo"
            tip: "Desfazer"
            onClicked: page.document.undo()
        },
        IconButton {
            objectName: "redoButton"
            enabled: page.document.canRedo
            iconName: "redo"
            tip: "Refazer"
            onClicked: page.document.redo()
        },
        HomeButton {
            confirmLeave: true
        },
        ComponentSlot {
            objectName: "pdfActionSlot"
            Layout.maximumWidth: 160
            active: page.pdfAction !== null
            sourceComponent: page.pdfAction
        }
    ]
    belowBar: SelectionAppBar {
        id: selectionBar
        objectName: "selectionAppBar"
        visible: page.selecting
        Layout.fillWidth: true
        selection: page.controller.selection
        pageIds: page.controller.pageIds
    }

    footer: SelectionToolbar {
        visible: page.selecting
        height: visible ? implicitHeight : 0
        actionsEnabled: !page.controller.busy
        rotateAction: () => page.controller.rotateSelected()
        filterAction: () => page.controller.chooseFilter()
        splitAction: page.controller.splitAvailable ? () => page.controller.splitSelected() : null
        extractAction: () => page.controller.extractSelected()
        deleteAction: () => page.controller.deleteSelected()
    }

    UiErrorListener {
        listenable: App.documentProvider
        readError: () => page.controller.readError()
        retry: () => page.controller.generate()
    }

    busy: page.document.isProcessing
    busyMessage: page.document.progressMessage ? page.document.progressMessage : "Processando..."
    busyCancel: page.document.isImportingPdf ? cancelPdfImport : null

    ComponentSlot {
        objectName: "emptyStateSlot"
        anchors.fill: parent
        active: !page.document.hasPages
        sourceComponent: page.emptyState
    }

    ColumnLayout {
        anchors.fill: parent
        visible: page.document.hasPages
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 4
            Layout.topMargin: 4
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Segure para selecionar · arraste para reordenar"
                font: AppTheme.bodySmall
                color: AppTheme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            HelpButton {
                title: "Dicas desta tela"
                topic: "pages"
                tips: [
                    { icon: "touch_app", title: "Reordenar", text: "Segure e arraste as páginas para mudar a ordem" },
                    { icon: "check_circle_outline", title: "Selecionar", text: "Segure uma página para selecionar várias e girar, filtrar, extrair para um novo PDF ou excluir de uma vez" },
                    { icon: "edit", title: "Editar", text: "Toque em uma página para aplicar filtros ou girar" },
                    { icon: "add_a_photo", title: "Adicionar", text: "Use o botão + para adicionar páginas (depois da selecionada, se houver uma)" },
                    { icon: "delete_outline", title: "Excluir", text: "Use o menu ⋮ da página ou a seleção; ↶ desfaz" }
                ]
            }
        }

        SizeStrip {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 4
            text: page.controller.sizeText
            warning: page.controller.sizeWarning
            partsCount: page.controller.partsCount
            canReduce: page.controller.canReduce
            onReduce: page.controller.compressAll()
        }

        PageGrid {
            id: grid
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.document.pagesModel
            selection: page.controller.selection
            onMoveAsked: (from, to) => page.controller.reorder(from, to)
            onPageTapped: (index) => page.controller.tapPage(index)
            onPageHeld: (pageId) => page.controller.holdPage(pageId)
            onPageOptionsAsked: (pageId) => page.controller.showPageOptions(pageId)
        }
    }

    Component {
        id: cancelPdfImport
        CancelImportButton {
            cancelAction: page.document.canCancelPdfImport ? () => page.document.cancelPdfImport() : null
        }
    }
    Component {
        id: pdfActionComponent
        PdfAction {
            renderProgressText: page.controller.renderProgressText
            renderProgressLabel: page.controller.renderProgressLabel
            canGenerate: page.controller.canGenerate
            wide: page.width >= 400
            onGenerateRequested: page.controller.generate()
        }
    }
    Component {
        id: addButtonComponent
        RoundButton {
            objectName: "addPagesButton"
            width: 56
            height: 56
            radius: AppTheme.fabRadius
            highlighted: true
            Material.accent: AppTheme.colors.primary
            Accessible.name: "Adicionar páginas"
            ToolTip.visible: hovered
            ToolTip.text: "Adicionar páginas"
            contentItem: Item {
                Icon { anchors.centerIn: parent; name: "add_a_photo"; size: 24; color: AppTheme.colors.onPrimary }
            }
            onClicked: page.controller.showAddOptions()
        }
    }
    Component {
        id: captureChoicesComponent
        CaptureChoices {
            title: "Nenhuma página ainda"
            subtitle: "Escolha como adicionar as páginas."
            emphasiseScan: true
            scanAction: () => page.controller.startScanner()
            galleryAction: () => page.controller.pickFromGallery()
            importPdfAction: () => page.controller.pickPdf()
        }
    }

    // Over the busy layer: the add button stays at hand while pages are processed.
    ComponentSlot {
        objectName: "addButtonSlot"
        z: 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: page.addButton !== null && page.document.hasPages
        sourceComponent: page.addButton
    }

    // Desktop keys; inert while a text field has the focus.
    readonly property bool typing: !!Window.activeFocusItem && Window.activeFocusItem.hasOwnProperty("cursorPosition")
    ScreenShortcut {
        screen: page
        // Qt 6.4's lint does not resolve Qt's StandardKey enumeration.
        sequences: [StandardKey.SelectAll] // qmllint disable unqualified
        when: !page.typing && page.document.hasPages
        onActivated: page.controller.selectAll()
    }
    ScreenShortcut {
        screen: page
        // Qt 6.4's lint does not resolve Qt's StandardKey enumeration.
        sequences: [StandardKey.Delete] // qmllint disable unqualified
        when: !page.typing && page.selecting
        onActivated: page.controller.deleteSelected()
    }
    ScreenShortcut {
        screen: page
        sequences: ["Ctrl+Z"]
        when: !page.typing && page.document.canUndo
        onActivated: page.document.undo()
    }
    ScreenShortcut {
        screen: page
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        when: !page.typing && page.document.canRedo
        onActivated: page.document.redo()
    }
}
