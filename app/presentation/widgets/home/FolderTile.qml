pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// A folder of the home browser (locality, department, year or month). Swiped from the end
// towards the start it asks `askDelete()` (a task answering true or false): true lets the
// row go, anything else puts it back. The tile deletes nothing itself.
SwipeDelegate {
    id: tile
    objectName: "folderTile"
    property string title
    property string iconName: "folder"
    property color accent: AppTheme.colors.primary
    // function() returning a task (`then`) that answers whether the folder was deleted.
    property var askDelete: null
    signal tapped()

    implicitHeight: tile.implicitContentHeight + 28
    padding: 0
    topInset: 0
    bottomInset: 0
    text: title
    focusPolicy: Qt.StrongFocus
    Accessible.name: title

    background: Rectangle {
        radius: 14
        color: AppTheme.colors.surface
        border.width: 1
        border.color: "#E2E8F0"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.colors.text
            opacity: tile.pressed ? 0.08 : 0
        }
    }

    contentItem: RowLayout {
        spacing: 14
        anchors.leftMargin: 16
        Item { Layout.preferredWidth: 2 }
        Rectangle {
            width: 42
            height: 42
            radius: 10
            color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.10)
            Icon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 22
                color: tile.accent
            }
        }
        Label {
            objectName: "folderTitle"
            Layout.fillWidth: true
            text: tile.title
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.weight: Font.Medium
            color: AppTheme.colors.text
            elide: Text.ElideRight
        }
        Icon {
            name: "chevron_right"
            size: 24
            color: Qt.rgba(AppTheme.colors.text.r, AppTheme.colors.text.g, AppTheme.colors.text.b, 0.5)
        }
        Item { Layout.preferredWidth: 2 }
    }

    // Only a swipe to the start exists: what lies behind the row on its end side.
    swipe.right: Rectangle {
        objectName: "folderDeleteBackground"
        width: tile.width
        height: tile.height
        anchors.right: parent.right
        radius: 14
        color: AppTheme.colors.error
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            name: "delete"
            size: 24
            color: AppTheme.dark ? "#450A0A" : "white"
        }
    }

    swipe.onCompleted: {
        if (!tile.askDelete) {
            swipe.close()
            return
        }
        const asked = tile.askDelete()
        if (!asked || !asked.then) {
            swipe.close()
            return
        }
        asked.then(function(deleted) {
            if (deleted !== true)
                tile.swipe.close()
        })
    }
    onClicked: tile.tapped()
}
