pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// One bottom sheet asked through the DialogPresenter: as tall as its content up to three
// quarters of the window; answers once, and is released once closed.
Drawer {
    id: sheet
    objectName: "presentedSheet"
    // To the presenter: the answer (the first counts), and done once closed.
    signal answerGiven(var value)
    signal done()
    property string title
    property string message
    property var buttons: []
    property bool dismissable: true
    property var dismissAnswer
    property url content
    property var contentProperties: ({})
    readonly property alias body: body

    function answer(value) {
        sheet.answerGiven(value)
        close()
    }

    edge: Qt.BottomEdge
    modal: true
    // A black dim in both themes: the style's dark theme dims with a light grey, which washes
    // the dark screen out behind the sheet instead of setting it back.
    Overlay.modal: Rectangle {
        color: "#8A000000"
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    focus: true
    interactive: dismissable
    closePolicy: dismissable ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    width: parent ? parent.width : 0
    height: Math.min(column.implicitHeight + 48, parent ? parent.height * 0.75 : 600)
    // Rounded top corners only: the lower corners sit below the window's edge.
    background: Item {
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: AppTheme.sheetRadius
            color: AppTheme.colors.surface
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            objectName: "sheetTitle"
            Layout.fillWidth: true
            visible: sheet.title !== ""
            text: sheet.title
            font: AppTheme.headlineSmall
            color: AppTheme.colors.text
            wrapMode: Text.Wrap
        }
        PresentedContent {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            message: sheet.message
            content: sheet.content
            contentProperties: sheet.contentProperties
            onAnswered: value => sheet.answer(value)
        }
        DialogFooter {
            Layout.fillWidth: true
            buttons: sheet.buttons
            onChosen: value => sheet.answer(value)
        }
    }

    onClosed: {
        sheet.answerGiven(sheet.dismissAnswer)
        sheet.done()
    }
}
