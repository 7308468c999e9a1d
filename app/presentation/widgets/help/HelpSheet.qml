pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The content of a help sheet: a lightbulb with the title, one row per tip and, when the
// screen's topic has a tutorial moment, "Ver vídeo". Scrolls when the tips are taller than
// the sheet; answers true for the button.
Flickable {
    id: sheet
    objectName: "helpSheet"
    property string title
    property var tips: []
    property bool canWatchVideo: false
    signal answered(var value)

    implicitWidth: 480
    implicitHeight: column.implicitHeight
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    readonly property color tint: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                          AppTheme.colors.primary.b, 0.10)

    ColumnLayout {
        id: column
        width: sheet.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                name: "lightbulb"
                size: 24
                color: AppTheme.colors.primary
            }
            Label {
                objectName: "helpSheetTitle"
                Layout.fillWidth: true
                text: sheet.title
                font.pixelSize: AppTheme.titleMedium.pixelSize
                font.weight: Font.DemiBold
                color: AppTheme.colors.text
                wrapMode: Text.Wrap
            }
        }

        Repeater {
            model: sheet.tips
            RowLayout {
                id: tip
                required property var modelData
                required property int index
                objectName: "helpTip" + index
                Layout.fillWidth: true
                Layout.topMargin: index === 0 ? 20 : 0
                Layout.bottomMargin: 16
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 36
                    height: 36
                    radius: 8
                    color: sheet.tint
                    Icon {
                        anchors.centerIn: parent
                        name: tip.modelData.icon
                        size: 20
                        color: AppTheme.colors.primary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: tip.modelData.title
                        font.pixelSize: AppTheme.bodyMedium.pixelSize
                        font.weight: Font.DemiBold
                        color: AppTheme.colors.text
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: tip.modelData.text
                        font: AppTheme.bodySmall
                        color: AppTheme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Button {
            id: watch
            objectName: "watchVideoButton"
            visible: sheet.canWatchVideo
            // Named by its text; the row below draws it.
            text: "Ver vídeo"
            Accessible.name: text
            Layout.topMargin: 4
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            flat: true
            font.capitalization: Font.MixedCase
            Material.foreground: AppTheme.colors.primary
            background: Rectangle {
                radius: AppTheme.buttonRadius
                color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b,
                               watch.down ? 0.22 : 0.14)
            }
            contentItem: RowLayout {
                spacing: 0
                Item { Layout.fillWidth: true }
                Icon {
                    name: "play_circle"
                    size: 20
                    color: AppTheme.colors.primary
                }
                Label {
                    Layout.leftMargin: 8
                    text: watch.text
                    font.pixelSize: AppTheme.labelLarge.pixelSize
                    font.weight: Font.DemiBold
                    color: AppTheme.colors.primary
                }
                Item { Layout.fillWidth: true }
            }
            onClicked: sheet.answered(true)
        }
    }
}
