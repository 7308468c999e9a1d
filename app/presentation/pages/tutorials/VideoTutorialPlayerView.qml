pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Paginor

// What a VideoTutorialPlayer shows, on black: a 9:16 frame with a spinner while loading, the
// same frame with the error and "Tentar de novo", or the video at its own proportions with
// tap-to-pause, a buffering spinner and the control bar.
Item {
    id: view
    objectName: "videoPlayerView"
    property VideoTutorialPlayer player: null
    // The tallest the view may be.
    property real maxHeight: 600

    readonly property int status: player ? player.status : VideoTutorialPlayer.Loading
    readonly property real ratio: status === VideoTutorialPlayer.Ready && player ? player.aspectRatio : 0.5625

    implicitWidth: maxHeight * ratio
    implicitHeight: width > 0 ? Math.min(maxHeight, width / ratio) : maxHeight

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: Math.min(view.width, view.height * view.ratio)
        height: width / view.ratio
        color: "black"

        BusyIndicator {
            objectName: "videoLoading"
            anchors.centerIn: parent
            running: view.status === VideoTutorialPlayer.Loading
            visible: running
            Material.accent: "white"
        }

        ColumnLayout {
            objectName: "videoError"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: view.status === VideoTutorialPlayer.Error
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "wifi_off"
                size: 40
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            Label {
                Layout.fillWidth: true
                text: "Não foi possível carregar o vídeo. Confira a internet e tente de novo."
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
            }
            Button {
                objectName: "videoRetry"
                Layout.alignment: Qt.AlignHCenter
                text: "Tentar de novo"
                font.capitalization: Font.MixedCase
                Material.background: Qt.rgba(1, 1, 1, 0.16)
                Material.foreground: "white"
                onClicked: view.player.retry()
            }
        }

        Item {
            id: ready
            anchors.fill: parent
            visible: view.status === VideoTutorialPlayer.Ready

            VideoOutput {
                id: output
                objectName: "videoOutput"
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectFit
            }
            TapHandler {
                onTapped: view.player.togglePlayback()
            }
            BusyIndicator {
                anchors.centerIn: parent
                running: view.status === VideoTutorialPlayer.Ready && view.player.buffering
                visible: running
                Material.accent: "white"
            }

            Rectangle {
                id: controls
                objectName: "videoControls"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 56
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.87) }
                }
                RowLayout {
                    anchors.fill: parent
                    spacing: 0
                    ToolButton {
                        objectName: "videoPlayPause"
                        readonly property string label: view.player && view.player.playing ? "Pausar" : "Reproduzir"
                        Accessible.name: label
                        ToolTip.visible: hovered
                        ToolTip.text: label
                        contentItem: Item {
                            implicitWidth: 24
                            implicitHeight: 24
                            Icon {
                                anchors.centerIn: parent
                                name: view.player && view.player.playing ? "pause" : "play_arrow"
                                color: "white"
                            }
                        }
                        onClicked: view.player.togglePlayback()
                    }
                    Slider {
                        id: progress
                        objectName: "videoProgress"
                        Layout.fillWidth: true
                        topPadding: 20
                        bottomPadding: 20
                        from: 0
                        to: view.player ? Math.max(1, view.player.durationMs) : 1
                        value: view.player && !pressed ? view.player.positionMs : value
                        Accessible.name: "Progresso do vídeo"
                        onMoved: view.player.scrubTo(value)
                        background: Item {
                            x: progress.leftPadding
                            y: progress.topPadding + progress.availableHeight / 2 - 2
                            width: progress.availableWidth
                            height: 4
                            Rectangle { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.24) }
                            Rectangle {
                                height: parent.height
                                width: parent.width * Math.max(progress.visualPosition,
                                                               view.player ? view.player.bufferProgress : 0)
                                color: Qt.rgba(1, 1, 1, 0.38)
                            }
                            Rectangle {
                                height: parent.height
                                width: parent.width * progress.visualPosition
                                color: "white"
                            }
                        }
                        handle: Rectangle {
                            x: progress.leftPadding + progress.visualPosition * (progress.availableWidth - width)
                            y: progress.topPadding + progress.availableHeight / 2 - height / 2
                            width: 12
                            height: 12
                            radius: 6
                            color: "white"
                        }
                    }
                    Label {
                        objectName: "videoTime"
                        visible: controls.width - 48 >= 240
                        Layout.leftMargin: 8
                        Layout.rightMargin: 12
                        text: view.player ? view.player.timeText : ""
                        color: "white"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    onPlayerChanged: if (player) player.setVideoOutput(output)
    Component.onCompleted: if (player) player.setVideoOutput(output)
}
