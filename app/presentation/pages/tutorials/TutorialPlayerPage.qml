pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// One chapter's player: the video, its description, the format switch with the data it
// costs, the steps to jump to and the link to the site. The player stops when the page closes.
Screen {
    id: page
    objectName: "tutorialPlayerPage"
    // What it was opened with; the route table hands both to the controller.
    required property int chapterNumber
    property int startSeconds: 0
    required property TutorialPlayerPageController controller
    readonly property TutorialPlayerPageController pageController: controller

    title: controller ? controller.title : ""

    Component.onCompleted: controller.start()
    Component.onDestruction: if (controller) controller.close()
    StackView.onRemoved: if (controller) controller.close()

    background: Rectangle { color: AppTheme.colors.background }

    bar.titleName: "playerTitle"
    bar.rightPadding: 16
    bar.divider: false

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: body.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            width: Math.min(scroller.width, 840)
            x: (scroller.width - width) / 2
            spacing: 0

            VideoTutorialPlayerView {
                objectName: "playerView"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                maxHeight: page.height * 0.6
                player: page.pageController ? page.pageController.player : null
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    text: (page.pageController ? page.pageController.description : "")
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.text
                    wrapMode: Text.Wrap
                }
                SegmentedControl {
                    objectName: "formatSwitch"
                    Layout.topMargin: 12
                    Layout.fillWidth: true
                    segments: (page.pageController ? page.pageController.formats : [])
                    current: (page.pageController ? page.pageController.format : "")
                    onChosen: value => pageController.changeFormat(value)
                }
                Label {
                    objectName: "formatData"
                    Layout.topMargin: 8
                    Layout.fillWidth: true
                    text: (page.pageController ? page.pageController.dataText : "")
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }

            Label {
                objectName: "stepsHeading"
                visible: text !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 20
                Layout.bottomMargin: 4
                text: (page.pageController ? page.pageController.stepsHeading : "")
                font.pixelSize: AppTheme.titleSmall.pixelSize
                font.weight: Font.DemiBold
                color: AppTheme.colors.primary
            }
            Repeater {
                model: (page.pageController ? page.pageController.steps : [])
                ItemDelegate {
                    id: stepRow
                    required property var modelData
                    required property int index
                    objectName: "step" + index
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.time + " " + modelData.text
                    contentItem: RowLayout {
                        spacing: 12
                        Label {
                            Layout.preferredWidth: 44
                            text: stepRow.modelData.time
                            font.pixelSize: AppTheme.bodyMedium.pixelSize
                            font.weight: Font.DemiBold
                            color: AppTheme.colors.primary
                        }
                        Label {
                            Layout.fillWidth: true
                            text: stepRow.modelData.text
                            font: AppTheme.bodyLarge
                            color: AppTheme.colors.text
                            wrapMode: Text.Wrap
                        }
                    }
                    onClicked: page.pageController.seekTo(modelData.seconds)
                }
            }

            ActionButton {
                objectName: "openOnSite"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 16
                Layout.preferredHeight: 48
                emphasis: ButtonEmphasis.Outlined
                text: "Abrir no site"
                onClicked: page.pageController.openOnSite()
            }
        }
    }
}
