pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// One dialog asked through the DialogPresenter: answers once, and is released once closed.
Dialog {
    id: dialog
    objectName: "presentedDialog"
    // To the presenter: the answer (the first counts), and done once closed.
    signal answerGiven(var value)
    signal done()
    property string message
    property var buttons: []
    property bool dismissable: true
    property var dismissAnswer
    property url content
    property var contentProperties: ({})
    property bool progress: false
    property bool fitsContent: false
    readonly property PresentedContent body: dialog.contentItem as PresentedContent

    function answer(value) {
        dialog.answerGiven(value)
        close()
    }

    modal: true
    // A black dim in both themes: the style's dark theme dims with a light grey, which washes
    // the dark screen out behind the sheet instead of setting it back.
    Overlay.modal: Rectangle {
        color: "#8A000000"
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    focus: true
    closePolicy: dismissable ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    anchors.centerIn: parent
    width: fitsContent ? implicitWidth : Math.min(parent ? parent.width - 48 : 400, 560)
    background: Rectangle {
        radius: AppTheme.dialogRadius
        color: AppTheme.colors.surface
    }

    header: Label {
        objectName: "dialogTitle"
        visible: text !== ""
        text: dialog.title
        font: AppTheme.headlineSmall
        color: AppTheme.colors.text
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
    }
    // Return and Enter press the footer's filled button, from the dialog's body (where the
    // focus starts) and from its fields; a button focused from the keyboard takes them itself.
    function pressDefault(event) {
        event.accepted = !event.isAutoRepeat && footerButtons.pressDefault()
    }

    contentItem: PresentedContent {
        focus: true
        message: dialog.message
        content: dialog.content
        contentProperties: dialog.contentProperties
        progress: dialog.progress
        onAnswered: value => dialog.answer(value)
        Keys.onReturnPressed: (event) => dialog.pressDefault(event)
        Keys.onEnterPressed: (event) => dialog.pressDefault(event)
    }
    footer: DialogFooter {
        id: footerButtons
        buttons: dialog.buttons
        onChosen: value => dialog.answer(value)
        Keys.onReturnPressed: (event) => dialog.pressDefault(event)
        Keys.onEnterPressed: (event) => dialog.pressDefault(event)
    }

    onClosed: {
        dialog.answerGiven(dialog.dismissAnswer)
        dialog.done()
    }
}
