import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The application frame: one window titled "Paginor". Screens are pushed onto its stack.
ApplicationWindow {
    id: frame
    title: "Paginor"
    width: 1100
    height: 760
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    Material.theme: Material.Light
    Material.accent: "#2563EB"
    Material.primary: "#2563EB"

    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
    }
}
