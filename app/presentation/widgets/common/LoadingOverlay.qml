pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// A screen's content with, while it is busy, a dimmed layer that takes every touch and a
// card with a progress indicator, the message and an optional cancel control.
Item {
    id: overlay
    property bool isLoading: false
    property string message: ""
    property Component cancelButton: null
    default property alias content: contentArea.data

    Item {
        id: contentArea
        anchors.fill: parent
        // Under the dimmed layer nothing of the content shows to assistive technology.
        readonly property bool coveredForAccessibility: overlay.isLoading
    }

    Rectangle {
        id: scrim
        objectName: "loadingScrim"
        anchors.fill: parent
        visible: overlay.isLoading
        color: Qt.rgba(0, 0, 0, 0.54)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onWheel: (wheel) => wheel.accepted = true
        }

        // Made only while busy: its sizes follow the screen's, and a screen torn down while idle
        // then has no card whose scripts would run on its gone parts.
        ComponentSlot {
            anchors.centerIn: parent
            active: overlay.isLoading
            sourceComponent: card
        }
    }

    Component {
        id: card
        Rectangle {
            width: Math.min(column.implicitWidth + 48, overlay.width - 32)
            height: column.implicitHeight + 48
            radius: AppTheme.cardRadius
            color: AppTheme.colors.surface
            border.color: AppTheme.colors.border
            border.width: 1

            ColumnLayout {
                id: column
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 48)
                spacing: 0

                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: overlay.isLoading
                    Material.accent: AppTheme.colors.primary
                }
                Label {
                    objectName: "loadingMessage"
                    Layout.topMargin: 16
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: overlay.width - 80
                    text: overlay.message
                    color: AppTheme.colors.text
                    font: AppTheme.bodyLarge
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.description: "live"
                }
                ComponentSlot {
                    Layout.topMargin: 8
                    Layout.alignment: Qt.AlignHCenter
                    active: overlay.cancelButton !== null
                    visible: active
                    sourceComponent: overlay.cancelButton
                }
            }
        }
    }
}
