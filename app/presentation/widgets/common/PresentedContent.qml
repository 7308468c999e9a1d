pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// What a presented dialog or sheet shows above its footer: the message, the caller's own
// content (whose `answered(value)` closes it) and, for a progress dialog, a spinner.
ColumnLayout {
    id: body
    property string message
    property url content
    property var contentProperties: ({})
    property bool progress: false
    readonly property alias contentItem: contentLoader.item
    signal answered(var value)

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        visible: body.message !== "" || body.progress
        spacing: 16
        BusyIndicator {
            objectName: "progressIndicator"
            visible: body.progress
            running: body.progress
        }
        Label {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: body.message
            wrapMode: Text.Wrap
            font: AppTheme.bodyLarge
            color: AppTheme.colors.text
        }
    }

    Loader {
        id: contentLoader
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: status === Loader.Ready
        Component.onCompleted: {
            if (String(body.content) !== "")
                setSource(body.content, body.contentProperties)
        }
    }

    Connections {
        target: contentLoader.item
        ignoreUnknownSignals: true
        function onAnswered(value) { body.answered(value) }
    }
}
