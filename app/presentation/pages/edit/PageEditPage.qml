pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Paginor

// The full-screen editor of the open document's pages: the crop review of a queue of pages,
// or edit mode over every page. The flows are PageEditController's; this only lays out the
// crop mode view or the edit mode view and forwards their actions.
Page {
    id: page
    objectName: "pageEditPage"
    required property int initialIndex
    required property int mode
    // The indices the editor walks; null for every page.
    property var pageIndices: null
    required property PageEditController controller
    readonly property PageEditController editController: controller
    Binding { target: page.controller; property: "window"; value: page.Window.window }
    Component.onCompleted: {
        editController.start(initialIndex, mode, pageIndices)
        forceActiveFocus()
    }

    // A screen reader names the editor by its mode, reads with it the page it is on (and the
    // size while editing), and speaks each move to another page.
    Accessible.name: editController.mode === CropEditModes.Cropping ? "Ajustar recorte" : "Editar página"
    Accessible.description: editController.spokenSummary
    Connections {
        target: page.editController
        function onMoveToSpeak(summary: string) { Announcer.announce(summary) }
    }

    UiErrorListener {
        listenable: App.documentProvider
    }

    focus: true
    // The editor's own keys; a dialog or sheet over it takes the focus away.
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        editController.escape()
    }
    Keys.onLeftPressed: (event) => {
        event.accepted = true
        if (editController.mode === CropEditModes.Cropping)
            editController.goToPrevious()
        else if (body.item && body.item.goTo)
            body.item.goTo(editController.index - 1)
    }
    Keys.onRightPressed: (event) => {
        event.accepted = true
        if (editController.mode === CropEditModes.Cropping)
            editController.goToNext()
        else if (body.item && body.item.goTo)
            body.item.goTo(editController.index + 1)
    }
    Keys.onDeletePressed: (event) => {
        event.accepted = true
        if (editController.mode === CropEditModes.Cropping ? !editController.busy : editController.toolsEnabled)
            editController.confirmDiscardNow()
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Space && body.item && body.item.holdKey)
            body.item.holdKey(event, false)
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space && body.item && body.item.holdKey) {
            body.item.holdKey(event, true)
            return
        }
        if (event.key === Qt.Key_Z && (event.modifiers & Qt.ControlModifier)
                && !(event.modifiers & Qt.ShiftModifier) && editController.mode === CropEditModes.Editing) {
            event.accepted = true
            if (editController.canUndoEdit)
                editController.undoLastNow()
        }
    }

    ComponentSlot {
        id: body
        anchors.fill: parent
        sourceComponent: page.editController.mode === CropEditModes.Cropping ? cropBody : editBody
    }

    Component {
        id: cropBody
        CropModeView {
            objectName: "pageEditCrop"
            controller: page.editController.cropController
            imageBytes: page.editController.cropSource
            imageRevision: page.editController.cropSourceRevision
            imageFailed: page.editController.cropSourceFailed
            detectionFailed: page.editController.detectionFailed
            busy: page.editController.busy
            rotating: page.editController.rotating
            position: page.editController.position
            total: page.editController.total
            isDone: page.editController.isDone
            pendingCount: page.editController.pendingCount
            canGoPrevious: page.editController.canGoPrevious
            canGoNext: page.editController.canGoNext
            onPrevious: page.editController.goToPrevious()
            onNext: page.editController.goToNext()
            onRotate: page.editController.rotateCropNow()
            onSkip: page.editController.skipCropNow()
            onApply: page.editController.applyCropNow()
            onApplyToAll: page.editController.applyCropToAllNow()
            onReplacePage: page.editController.replacePageNow()
            onDeletePage: page.editController.confirmDiscardNow()
        }
    }

    Component {
        id: editBody
        EditModeView {
            objectName: "pageEditEdit"
            pagesModel: App.documentProvider.pagesModel
            pageCount: page.editController.pageCount
            currentIndex: page.editController.index
            currentPageId: page.editController.currentPageId
            currentFilter: page.editController.currentFilter
            currentBrightness: page.editController.currentBrightness
            currentContrast: page.editController.currentContrast
            renderingPageIds: page.editController.renderingPageIds
            isProcessing: page.editController.busy
            estimatedSizeMB: page.editController.estimatedSizeMB
            canUndoEdit: page.editController.canUndoEdit
            applyToAll: page.editController.applyToAll
            toolsEnabled: page.editController.toolsEnabled
            canBookSplit: page.editController.canBookSplit
            offersBookSplit: page.editController.offersBookSplit
            loadOriginal: function(index) { return page.editController.comparisonOriginal(index) }
            compareKeys: page.editController.compareKeys
            commitBrightness: function(value) { return page.editController.brightnessTask(value) }
            commitContrast: function(value) { return page.editController.contrastTask(value) }
            resetAdjustments: function() { return page.editController.resetAdjustmentsTask() }
            Component.onCompleted: page.editController.attachEditView(viewState)
            onPageChanged: (index) => page.editController.pageChanged(index)
            onApplyToAllToggled: (value) => page.editController.setApplyToAll(value)
            onSelectFilter: (filter) => page.editController.selectFilterNow(filter)
            onCrop: page.editController.returnToCrop()
            onRotate: page.editController.rotatePageNow()
            onReplace: page.editController.replacePageNow()
            onDeletePage: page.editController.confirmDiscardNow()
            onBookSplit: page.editController.openBookSplitNow()
            onUndo: page.editController.undoLastNow()
            onDone: page.editController.done()
        }
    }
}
