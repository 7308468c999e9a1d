pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Revisão": every item of the running batch as a card, the summary, the filter, the progress
// of a folder import and the save bar. The batch holds the data and the controller the flows;
// this only draws them.
Screen {
    id: page
    objectName: "piedadeReviewPage"

    required property PiedadeReviewController controller
    property bool started: false

    background: Rectangle { color: AppTheme.colors.background }

    // The platform's back action too.
    backAction: () => controller.goBack()
    // Qt 6.4's lint does not resolve Qt's StandardKey enumeration.
    backKeys: ["Escape", StandardKey.Back] // qmllint disable unqualified
    bar.hasBack: false
    bar.title: "Revisão"
    barActions: [
        HomeButton {
            confirmLeave: true
            fromEditForm: false
        },
        HelpButton {
            title: "Dicas da revisão"
            topic: "piedadeReview"
            tips: [
                { icon: "fact_check", title: "Conferir", text: "O app lê o prontuário e o número; confira cada documento e corrija o que estiver errado" },
                { icon: "filter_alt", title: "Só o que falta", text: "Ligue \"Mostrar só para revisar\" para ver os marcados" },
                { icon: "more_vert", title: "Menu do documento", text: "Ler de novo, trocar frente e verso ou salvar como (N)" },
                { icon: "save", title: "Salvar", text: "Só salva quando nenhum documento estiver marcado" }
            ]
        }
    ]

    // The document's errors, silent during an import; the batch's, whose failed save retries.
    UiErrorListener {
        objectName: "documentErrors"
        listenable: page.controller
        readError: () => controller.readDocumentError()
        clearError: () => controller.clearDocumentError()
    }
    UiErrorListener {
        objectName: "batchErrors"
        listenable: page.controller
        readError: () => controller.readBatchError()
        clearError: () => controller.clearBatchError()
        retry: () => controller.save()
    }

    // Reading starts once the screen has shown its first frame.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            page.controller.start()
        }
    }

    busy: controller.overlayShown
    busyMessage: controller.overlayMessage
    // The screen arrives while the folder is imported, with no card to focus yet.
    readonly property bool importing: controller.importing
    onImportingChanged: if (!importing) Qt.callLater(page.refocusIfLost) // qmllint disable type

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "importRow"
            visible: page.controller.importing
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            spacing: 4
            ProgressBar {
                objectName: "importProgress"
                Layout.fillWidth: true
                indeterminate: page.controller.importFraction < 0
                value: Math.max(0, page.controller.importFraction)
                // Qt reads no value from a progress bar: the node over it carries the counts.
                Accessible.ignored: true
                ValueNode {
                    objectName: "importProgressNode"
                    anchors.fill: parent
                    value: page.controller.importDone
                    to: page.controller.importTotal
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Progresso da importação"
                    Accessible.description: page.controller.importProgressText
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "importStatus"
                    Layout.fillWidth: true
                    text: page.controller.importText
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: page.controller.importAccessibleName
                }
                ComponentSlot {
                    id: cancelImport
                    objectName: "cancelImportSlot"
                    active: page.controller.importing
                    // The import's cancel control, enabled only while the import can stop.
                    sourceComponent: Component {
                        CancelImportButton {
                            cancelAction: page.controller.canCancelImport
                                          ? () => page.controller.cancelImport() : null
                        }
                    }
                }
            }
        }

        Label {
            objectName: "reviewSummary"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            text: page.controller.summaryText
            font: AppTheme.titleMedium
            color: AppTheme.colors.text
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Label {
                Layout.fillWidth: true
                text: "Mostrar só para revisar"
                font: AppTheme.bodyLarge
                color: AppTheme.colors.text
                Accessible.ignored: true
            }
            Switch {
                objectName: "onlyToReviewSwitch"
                Accessible.name: "Mostrar só para revisar"
                checked: page.controller.model.onlyToReview
                onToggled: page.controller.model.onlyToReview = checked
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "emptyListText"
                anchors.centerIn: parent
                visible: page.controller.emptyText !== ""
                text: page.controller.emptyText
                font: AppTheme.bodyLarge
                color: AppTheme.colors.text
            }

            ListView {
                id: list
                objectName: "reviewList"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                visible: page.controller.emptyText === ""
                clip: true
                spacing: 8
                bottomMargin: 8
                model: page.controller.model
                reuseItems: false
                ScrollBar.vertical: ScrollBar {}

                delegate: PiedadeItemCard {
                    required property var model
                    width: ListView.view.width
                    itemId: model.itemId
                    label: model.label
                    position: model.position
                    positionLabel: model.positionLabel
                    issue: model.issue
                    issueMessage: model.issueMessage
                    editImageName: model.editImageName
                    statusText: model.statusText
                    proposedName: model.proposedName
                    thumbnailSource: model.thumbnailSource
                    type: model.type
                    side: model.side
                    customLabel: model.customLabel
                    prontuario: model.prontuario
                    numero: model.numero
                    showNumero: model.showNumero
                    showTypeSelector: model.showTypeSelector
                    showLabelField: model.showLabelField
                    canSwap: model.canSwap
                    canSaveAsSequence: model.canSaveAsSequence
                    canUndoSequence: model.canUndoSequence
                    canPairWithNext: model.canPairWithNext
                    deletesPair: model.deletesPair
                    inMergedPair: model.inMergedPair
                    backOfMergedPair: model.backOfMergedPair

                    onEditImage: page.controller.editImage(itemId)
                    onProntuarioEdited: (text) => page.controller.model.setProntuario(itemId, text)
                    onNumeroEdited: (text) => page.controller.model.setNumero(itemId, text)
                    onCustomLabelEdited: (text) => page.controller.model.setCustomLabel(itemId, text)
                    onTypeChosen: (type, side) => page.controller.model.setType(itemId, type, side)
                    onConfirmNoNumero: page.controller.model.confirmNoNumero(itemId)
                    onConfirmReading: page.controller.model.confirmReading(itemId)
                    onReadAgain: page.controller.model.readAgain(itemId)
                    onSwap: page.controller.model.swap(itemId)
                    onPairWithNext: page.controller.model.pairWithNext(itemId)
                    onSaveAsSequence: page.controller.model.saveAsSequence(itemId, true)
                    onUndoSequence: page.controller.model.saveAsSequence(itemId, false)
                    onDeleteRequested: page.controller.deleteItem(itemId)
                }
            }
        }

        ColumnLayout {
            objectName: "saveBar"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            spacing: 0
            Label {
                objectName: "saveHint"
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                visible: page.controller.hasIssues
                horizontalAlignment: Text.AlignHCenter
                text: "Corrija os documentos marcados para salvar."
                font: AppTheme.bodyMedium
                color: AppTheme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ActionButton {
                id: addButton
                objectName: "addDocumentsButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                emphasis: ButtonEmphasis.Outlined
                text: "Adicionar documentos"
                enabled: page.controller.canAdd
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Icon {
                        objectName: "addDocumentsIcon"
                        name: page.controller.mixed ? "drive_folder_upload" : "add_a_photo"
                        size: 20
                        color: addButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
                    }
                    Label {
                        text: addButton.text
                        font: addButton.font
                        color: addButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
                        Accessible.ignored: true
                    }
                    Item { Layout.fillWidth: true }
                }
                onClicked: page.controller.addDocuments()
            }
            ActionButton {
                objectName: "saveButton"
                Layout.topMargin: 8
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                emphasis: ButtonEmphasis.Filled
                text: page.controller.saveText
                enabled: page.controller.canSave
                onClicked: page.controller.confirmAndSave()
            }
        }
    }
}
