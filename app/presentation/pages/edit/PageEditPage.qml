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
    required property string mode
    // The indices the editor walks; null for every page.
    property var pageIndices: null
    required property PageEditController controller
    readonly property PageEditController editController: controller
    Binding { target: page.controller; property: "window"; value: page.Window.window }
    Component.onCompleted: {
        editController.start(initialIndex, mode, pageIndices)
        forceActiveFocus()
    }

    UiErrorListener {
        listenable: App.documentProvider
    }

    focus: true
    // The editor's own keys; a dialog or sheet over it takes the focus away.
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        editController.done()
    }
    Keys.onLeftPressed: (event) => {
        event.accepted = true
        if (editController.mode === "cropping")
            editController.goToPrevious()
        else if (body.item && body.item.goTo)
            body.item.goTo(editController.index - 1)
    }
    Keys.onRightPressed: (event) => {
        event.accepted = true
        if (editController.mode === "cropping")
            editController.goToNext()
        else if (body.item && body.item.goTo)
            body.item.goTo(editController.index + 1)
    }
    Keys.onDeletePressed: (event) => {
        event.accepted = true
        if (editController.mode === "cropping" ? !editController.busy : editController.toolsEnabled)
            editController.confirmDiscardNow()
    }
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Z && (event.modifiers & Qt.ControlModifier)
                && !(event.modifiers & Qt.ShiftModifier) && editController.mode === "editing") {
            event.accepted = true
            if (editController.canUndoEdit)
                editController.undoLastNow()
        }
    }

    Loader {
        id: body
        anchors.fill: parent
        sourceComponent: editController.mode === "cropping" ? cropBody : editBody
    }

    Component {
        id: cropBody
        CropModeView {
            objectName: "pageEditCrop"
            controller: editController.cropController
            imageBytes: editController.cropSource
            imageRevision: editController.cropSourceRevision
            imageFailed: editController.cropSourceFailed
            detectionFailed: editController.detectionFailed
            busy: editController.busy
            rotating: editController.rotating
            position: editController.position
            total: editController.total
            isDone: editController.isDone
            pendingCount: editController.pendingCount
            canGoPrevious: editController.canGoPrevious
            canGoNext: editController.canGoNext
            onPrevious: editController.goToPrevious()
            onNext: editController.goToNext()
            onRotate: editController.rotateCropNow()
            onSkip: editController.skipCropNow()
            onApply: editController.applyCropNow()
            onApplyToAll: editController.applyCropToAllNow()
            onReplacePage: editController.replacePageNow()
            onDeletePage: editController.confirmDiscardNow()
        }
    }

    Component {
        id: editBody
        EditModeView {
            objectName: "pageEditEdit"
            pagesModel: App.documentProvider.pagesModel
            pageCount: editController.pageCount
            currentIndex: editController.index
            revision: editController.revision
            currentPageId: editController.currentPageId
            currentFilter: editController.currentFilter
            currentBrightness: editController.currentBrightness
            currentContrast: editController.currentContrast
            renderingPageIds: editController.renderingPageIds
            isProcessing: editController.busy
            estimatedSizeMB: editController.estimatedSizeMB
            canUndoEdit: editController.canUndoEdit
            applyToAll: editController.applyToAll
            toolsEnabled: editController.toolsEnabled
            canBookSplit: editController.canBookSplit
            offersBookSplit: editController.offersBookSplit
            loadOriginal: function(index) { return editController.comparisonOriginal(index) }
            compareKeyFor: function(index) { return editController.compareKeyAt(index) }
            commitBrightness: function(value) { return editController.brightnessTask(value) }
            commitContrast: function(value) { return editController.contrastTask(value) }
            resetAdjustments: function() { return editController.resetAdjustmentsTask() }
            Component.onCompleted: editController.attachEditView(viewState)
            onPageChanged: (index) => editController.pageChanged(index)
            onApplyToAllToggled: (value) => editController.setApplyToAll(value)
            onSelectFilter: (filter) => editController.selectFilterNow(filter)
            onCrop: editController.returnToCrop()
            onRotate: editController.rotatePageNow()
            onReplace: editController.replacePageNow()
            onDeletePage: editController.confirmDiscardNow()
            onBookSplit: editController.openBookSplitNow()
            onUndo: editController.undoLastNow()
            onDone: editController.done()
        }
    }
}
