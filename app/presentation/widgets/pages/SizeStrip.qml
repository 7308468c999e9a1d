pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// The page count with the estimated PDF size, the number of files when it needs more than
// one, and "Reduzir"; tinted orange once the estimate is too large.
Rectangle {
    id: strip
    objectName: "sizeStrip"

    property string text
    property bool warning: false
    property int partsCount: 1
    property bool canReduce: false
    signal reduce()

    readonly property color orange: "#F97316"
    readonly property color tone: warning ? AppTheme.colors.warning : AppTheme.colors.secondaryText

    implicitHeight: Math.max(36, flow.implicitHeight + 8)
    radius: 10
    color: warning ? Qt.rgba(0.976, 0.451, 0.086, 0.15) : AppTheme.colors.surface
    border.width: warning ? 0 : 1
    border.color: AppTheme.colors.border

    Flow {
        id: flow
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        spacing: 8

        Row {
            height: 28
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "description"
                size: 18
                color: strip.tone
            }
            Label {
                objectName: "sizeText"
                anchors.verticalCenter: parent.verticalCenter
                text: strip.text
                font: AppTheme.bodyMedium
                color: strip.tone
            }
        }
        Rectangle {
            objectName: "partsChip"
            visible: strip.partsCount > 1
            height: 24
            width: partsLabel.implicitWidth + 16
            radius: 12
            color: Qt.rgba(0.976, 0.451, 0.086, 0.20)
            Label {
                id: partsLabel
                anchors.centerIn: parent
                text: strip.partsCount + " arquivos"
                font.pixelSize: 12
                color: AppTheme.colors.warning
            }
        }
        Button {
            objectName: "reduceButton"
            visible: strip.canReduce
            height: 28
            topInset: 0
            bottomInset: 0
            leftPadding: 10
            rightPadding: 12
            flat: true
            font.capitalization: Font.MixedCase
            font.pixelSize: 12
            Accessible.name: "Reduzir"
            onClicked: strip.reduce()
            background: Rectangle {
                radius: 14
                color: strip.warning ? Qt.rgba(0.976, 0.451, 0.086, 0.30) : AppTheme.colors.chipSelected
            }
            contentItem: Row {
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "compress"
                    size: 16
                    color: strip.warning ? AppTheme.colors.warning : AppTheme.colors.primary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Reduzir"
                    font.pixelSize: 12
                    color: strip.warning ? AppTheme.colors.warning : AppTheme.colors.primary
                }
            }
        }
    }
}
