pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// "Ficha C1": the guided capture of two-sided fichas. It always says which side of which ficha
// comes next, lists the pairs captured so far and leads on to the review. The batch holds
// everything; the controller runs every action.
Screen {
    id: page
    objectName: "piedadeC1CapturePage"
    // Opened from the review screen to add fichas to the running batch.
    required property bool addingMore
    required property C1CaptureController controller
    Binding { target: page.controller; property: "addingMore"; value: page.addingMore }

    background: Rectangle { color: AppTheme.colors.background }

    backAction: () => page.controller.goBack()
    bar.title: "Ficha C1"
    bar.backName: "c1Back"
    bar.tipDelay: 500
    bar.implicitHeight: 48
    bar.spacing: 4
    barActions: [
        HomeButton { confirmLeave: true },
        HelpButton {
            title: "Frente e verso"
            topic: "piedadeCapture"
            tips: page.controller.helpTips
        }
    ]

    // The document session's errors (nothing of them during a batch import) and the batch's own.
    UiErrorListener {
        listenable: page.controller
        readError: () => page.controller.documentError()
        clearError: () => page.controller.clearDocumentError()
    }
    UiErrorListener {
        listenable: App.piedadeProvider
    }

    // Each new step is announced.
    readonly property string stepTitle: page.controller.stepTitle
    onStepTitleChanged: Announcer.announce(page.stepTitle)

    busy: page.controller.busy
    busyMessage: page.controller.overlayMessage
    busyCancel: page.controller.isImporting ? cancelImport : null

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        C1PairList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: page.controller

            delegate: C1PairTile {
                x: 16
                width: ListView.view.width - 32
                onDeleteRequested: (pairId) => page.controller.deletePair(pairId)
            }
        }

        ActionButton {
            objectName: "c1Finish"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.topMargin: 8
            emphasis: ButtonEmphasis.Filled
            text: "Concluir"
            enabled: page.controller.canFinish
            onClicked: page.controller.finish()
        }
    }

    Component {
        id: cancelImport
        CancelImportButton {
            cancelAction: page.controller.canCancelImport ? () => page.controller.cancelImport() : null
        }
    }
}
