pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// Cancels a running import (a batch, a PDF). Without `cancelAction` it shows disabled (the import is
// already stopping). Assistive technology reads the fuller label, not the visible text.
Button {
    id: control
    objectName: "cancelImportButton"
    property var cancelAction: null

    flat: true
    enabled: typeof cancelAction === "function"
    text: "Cancelar"
    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold
    Material.foreground: AppTheme.colors.primary
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    topInset: 0
    bottomInset: 0

    Accessible.role: Accessible.Button
    Accessible.name: "Cancelar importação"

    contentItem: Label {
        text: control.text
        font: control.font
        color: control.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    onClicked: {
        // A callback: QML has no property type for a function, so it is held, and called, as a value.
        const action = control.cancelAction
        if (typeof action === "function")
            action()
    }
}
