pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes

// The animated start screen. The start-up gate chooses the verse once, listens to `complete`
// (2.2 s after the splash appears) and, when loading the settings failed, sets
// `failureMessage`, which offers "Tentar novamente" (`retryRequested`) in place of the spinner.
Item {
    id: splash
    objectName: "splashPage"

    property string verseText: ""
    property string verseReference: ""
    property string version: Qt.application.version
    property string failureMessage: ""
    property int duration: 2200

    signal complete()
    signal retryRequested()

    property real fade: 0
    property real entranceScale: 0.8
    property real slide: 30
    property real pulse: 1.0

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: splash.width; y2: splash.height
                GradientStop { position: 0.0; color: "#1E3A8A" }
                GradientStop { position: 0.5; color: "#2563EB" }
                GradientStop { position: 1.0; color: "#3B82F6" }
            }
            startX: 0; startY: 0
            PathLine { x: splash.width; y: 0 }
            PathLine { x: splash.width; y: splash.height }
            PathLine { x: 0; y: splash.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            opacity: splash.fade
            spacing: 0

            Item {
                id: logoBox
                objectName: "splashLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 144
                height: 144
                transform: Translate { y: splash.slide }
                scale: splash.entranceScale * splash.pulse

                // A soft shadow under the white box.
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        anchors.fill: parent
                        anchors.margins: -2 - index * 3
                        anchors.topMargin: 4 - index * 3 + 6
                        radius: 32 + index * 3
                        color: Qt.rgba(0, 0, 0, 0.05)
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 32
                    color: "white"
                }
                Image {
                    objectName: "splashLogoImage"
                    anchors.centerIn: parent
                    width: 120
                    height: 120
                    source: "qrc:/Paginor/assets/images/logo256.png"
                    sourceSize.width: 240
                    sourceSize.height: 240
                    smooth: true
                    mipmap: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Paginor"
                }
            }

            Item { width: 1; height: 40 }

            Column {
                width: parent.width
                spacing: 0
                transform: Translate { y: splash.slide / 2 }

                Label {
                    objectName: "splashTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Paginor"
                    color: "white"
                    font.pixelSize: 36
                    font.bold: true
                    font.letterSpacing: -1
                }
                Item { width: 1; height: 8 }
                Label {
                    objectName: "splashTagline"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Digitalize e Organize"
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 15
                }
                Item { width: 1; height: 24 }
                Label {
                    objectName: "splashGreeting"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "A Paz de Deus"
                    color: Qt.rgba(1, 1, 1, 0.95)
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Item { width: 1; height: 12; visible: verse.visible }
                Label {
                    id: verse
                    objectName: "splashVerse"
                    visible: splash.verseText !== ""
                    x: 32
                    width: parent.width - 64
                    text: "\"" + splash.verseText + "\""
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 13
                    font.italic: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Item { width: 1; height: 4; visible: reference.visible }
                Label {
                    id: reference
                    objectName: "splashVerseReference"
                    visible: splash.verseReference !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: splash.verseReference
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Item { width: 1; height: 12; visible: versionLine.visible }
                Label {
                    id: versionLine
                    objectName: "splashVersion"
                    visible: splash.version !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "v" + splash.version
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 12
                }
            }

            Item { width: 1; height: 80 }

            BusyIndicator {
                objectName: "splashProgress"
                visible: splash.failureMessage === ""
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                padding: 0
                Material.accent: Qt.rgba(1, 1, 1, 0.9)
            }

            Column {
                objectName: "splashFailure"
                visible: splash.failureMessage !== ""
                width: parent.width
                spacing: 16

                Label {
                    objectName: "splashFailureMessage"
                    x: 32
                    width: parent.width - 64
                    text: splash.failureMessage
                    color: "white"
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Button {
                    objectName: "splashRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tentar novamente"
                    font.capitalization: Font.MixedCase
                    font.weight: Font.DemiBold
                    Material.background: "white"
                    Material.foreground: "#2563EB"
                    onClicked: splash.retryRequested()
                }
            }
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: splash; property: "fade"; from: 0; to: 1
            duration: 720; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: splash; property: "entranceScale"; from: 0.8; to: 1
            duration: 720; easing.type: Easing.OutBack; easing.overshoot: 1.2
        }
        SequentialAnimation {
            PauseAnimation { duration: 240 }
            NumberAnimation {
                target: splash; property: "slide"; from: 30; to: 0
                duration: 720; easing.type: Easing.OutCubic
            }
        }
    }

    SequentialAnimation {
        id: pulseAnimation
        loops: Animation.Infinite
        NumberAnimation {
            target: splash; property: "pulse"; from: 1.0; to: 1.05
            duration: 1500; easing.type: Easing.InOutSine
        }
        NumberAnimation {
            target: splash; property: "pulse"; from: 1.05; to: 1.0
            duration: 1500; easing.type: Easing.InOutSine
        }
    }

    Timer {
        id: completion
        interval: splash.duration
        onTriggered: splash.complete()
    }

    Component.onCompleted: {
        entrance.start()
        pulseAnimation.start()
        completion.start()
    }
}
