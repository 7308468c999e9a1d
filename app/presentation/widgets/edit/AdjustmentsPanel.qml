pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// Brightness and contrast of one page: two sliders from -50 to 50 that commit when
// released, a double click sets one to 0, and "Redefinir" puts both back to 0.
ColumnLayout {
    id: panel

    // The page's stored values.
    property int brightness: 0
    property int contrast: 0
    // Each a function(value) answering true (or a promise of true) when applied.
    property var commitBrightness: null
    property var commitContrast: null
    // function() answering true (or a promise of true) when both were set to 0.
    property var resetAdjustments: null

    readonly property AdjustmentsPanelState state: panelState

    spacing: 0

    AdjustmentsPanelState {
        id: panelState
        brightness: panel.brightness
        contrast: panel.contrast
        enabled: panel.enabled
        commitBrightness: panel.commitBrightness
        commitContrast: panel.commitContrast
        resetAdjustments: panel.resetAdjustments
        doubleClickInterval: Application.styleHints.mouseDoubleClickInterval
    }

    component AdjustmentRow: RowLayout {
        id: row
        required property string label
        required property string iconName
        required property string key
        required property int which
        required property string valueText

        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        spacing: 8

        Icon {
            name: row.iconName
            size: 22
            color: AppTheme.colors.secondaryText
            opacity: panel.enabled ? 1 : 0.5
            HoverHandler { id: iconHover }
            ToolTip.visible: iconHover.hovered
            ToolTip.text: row.label
            ToolTip.delay: 500
        }

        Slider {
            id: slider
            objectName: row.key
            Layout.fillWidth: true
            // AdjustmentsPanelState's range.
            from: -50
            to: 50
            stepSize: 1
            snapMode: Slider.NoSnap
            // Bound to the state itself: a re-sent value reaches the slider even when equal.
            value: row.which === AdjustmentsPanelState.Brightness ? panelState.sliderBrightness
                                                                  : panelState.sliderContrast
            focusPolicy: Qt.StrongFocus
            Material.accent: AppTheme.colors.primary

            // Where the handle stood after the press moved it to the pointer; a release
            // farther than the drag distance from there was a drag, else a click.
            property real pressPosition: -1
            property bool dragged: false

            // The value is read as the slider's own: the name would say it a second time.
            Accessible.name: row.label
            // The range as Qt's accessibility reads it (it knows no `from` and `to`).
            readonly property real minimumValue: from
            readonly property real maximumValue: to

            function stateValue() {
                return row.which === AdjustmentsPanelState.Brightness ? panelState.sliderBrightness
                                                                      : panelState.sliderContrast
            }
            // Only assistive technology writes the value past the state without a press:
            // the page takes it as a key step.
            onValueChanged: if (!pressed && value !== stateValue()) panelState.set(row.which, value)

            onPressedChanged: {
                if (pressed) {
                    pressPosition = -1
                    dragged = false
                    panelState.press(row.which)
                } else {
                    panelState.release(row.which, dragged)
                }
            }
            onMoved: {
                if (pressed) {
                    if (pressPosition < 0)
                        pressPosition = position
                    else if (Math.abs(position - pressPosition) * availableWidth > Application.styleHints.startDragDistance)
                        dragged = true
                }
                panelState.move(row.which, value)
            }

            // The arrows step by 1, Page Up and Page Down by 10, Home and End go to the ends;
            // the value is committed once the key is let go, not per repeat.
            Keys.onPressed: (event) => {
                const next = panelState.keyedValue(event.key, value)
                if (next === undefined)
                    return
                event.accepted = true
                panelState.move(row.which, next)
            }
            Keys.onReleased: (event) => {
                if (panelState.keyedValue(event.key, value) === undefined)
                    return
                event.accepted = true
                if (!event.isAutoRepeat)
                    panelState.release(row.which, true)
            }

            SliderValueTip {
                control: slider
                text: panelState.roundedValue(slider.value)
            }
        }

        Label {
            objectName: row.key + "Value"
            Layout.preferredWidth: 40
            horizontalAlignment: Text.AlignRight
            text: row.valueText
            textFormat: Text.PlainText
            color: AppTheme.colors.text
            opacity: panel.enabled ? 1 : 0.5
            font: AppTheme.bodyMedium
        }
    }

    AdjustmentRow {
        label: "Brilho"
        iconName: "brightness_6"
        key: "brightness"
        which: AdjustmentsPanelState.Brightness
        valueText: panelState.brightnessText
    }
    AdjustmentRow {
        label: "Contraste"
        iconName: "contrast"
        key: "contrast"
        which: AdjustmentsPanelState.Contrast
        valueText: panelState.contrastText
    }

    Button {
        id: resetButton
        objectName: "resetAdjustments"
        Layout.alignment: Qt.AlignRight
        Layout.rightMargin: 8
        flat: true
        enabled: panelState.canReset
        font.capitalization: Font.MixedCase
        text: "Redefinir"
        Material.foreground: AppTheme.colors.primary
        onClicked: panelState.reset()
        contentItem: Row {
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "restart_alt"
                size: 18
                color: resetButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: resetButton.text
                textFormat: Text.PlainText
                font: resetButton.font
                color: resetButton.enabled ? AppTheme.colors.primary : AppTheme.colors.secondaryText
            }
        }
    }
}
