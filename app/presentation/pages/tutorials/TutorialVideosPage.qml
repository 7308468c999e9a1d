pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// Every tutorial video: the notice of how they play here, the full tutorial, the ten
// chapters and the link to all of them on the site.
Screen {
    id: page
    objectName: "tutorialVideosPage"
    title: "Tutoriais em vídeo"

    required property TutorialVideosPageController controller

    background: Rectangle { color: AppTheme.colors.background }

    bar.divider: false

    component VideoRow: ItemDelegate {
        id: row
        property var chapter
        // What stands before the texts, centred in its box.
        default property Item leading
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: chapter.title
        contentItem: RowLayout {
            spacing: 16
            Item {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                implicitWidth: 40
                implicitHeight: 40
                children: [row.leading]
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: row.chapter.title
                    font: AppTheme.bodyLarge
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "videoDetails"
                    Layout.fillWidth: true
                    text: row.chapter.description + "\n" + row.chapter.details
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
        onClicked: page.controller.open(chapter.number)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: list.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: list
            y: 16
            width: Math.min(scroller.width, 840)
            x: (scroller.width - width) / 2
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: notice.implicitHeight + 32
                radius: AppTheme.cardRadius
                color: AppTheme.colors.surface
                border.color: AppTheme.colors.border
                RowLayout {
                    id: notice
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12
                    Icon { Layout.alignment: Qt.AlignTop; name: "wifi"; color: AppTheme.colors.primary }
                    Label {
                        objectName: "videosNotice"
                        Layout.fillWidth: true
                        text: page.controller.notice
                        font: AppTheme.bodyMedium
                        color: AppTheme.colors.text
                        wrapMode: Text.Wrap
                    }
                }
            }

            VideoRow {
                objectName: "fullTutorialRow"
                Layout.topMargin: 8
                chapter: page.controller.fullTutorial
                Icon { anchors.centerIn: parent; name: "play_circle"; size: 36; color: AppTheme.colors.primary }
            }

            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                Layout.bottomMargin: 4
                text: "Capítulos"
                font.pixelSize: AppTheme.titleSmall.pixelSize
                font.weight: Font.DemiBold
                color: AppTheme.colors.primary
            }

            Repeater {
                model: page.controller.chapters
                VideoRow {
                    id: chapterRow
                    required property var modelData
                    required property int index
                    objectName: "chapterRow" + index
                    chapter: modelData
                    Rectangle {
                        anchors.centerIn: parent
                        width: 36
                        height: 36
                        radius: 18
                        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                       AppTheme.colors.primary.b, 0.12)
                        Label {
                            anchors.centerIn: parent
                            text: chapterRow.modelData.number
                            font.weight: Font.DemiBold
                            color: AppTheme.colors.primary
                        }
                    }
                }
            }

            ActionButton {
                objectName: "openAllOnSite"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                Layout.preferredHeight: 48
                emphasis: ButtonEmphasis.Outlined
                text: "Ver todos no site"
                onClicked: page.controller.openSite()
            }
        }
    }
}
