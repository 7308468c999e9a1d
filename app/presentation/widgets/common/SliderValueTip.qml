pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// The value over a slider's handle while it is held, in the tooltips' own light text (the
// frame's foreground for the screens would reach it otherwise, dark on its grey).
//     SliderValueTip { control: slider; text: Math.round(slider.value) + "%" }
ToolTip {
    required property Slider control
    parent: control.handle
    visible: control.pressed
    Material.foreground: AppTheme.toolTipText
}
