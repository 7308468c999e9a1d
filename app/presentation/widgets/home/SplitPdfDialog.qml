pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The split dialog's body and buttons: how many pages, the way of cutting, its field with
// the error under it, the summary and the delete box. "Dividir" answers
// {groups, deleteOriginal} and is enabled only while the input gives groups; Return and Enter
// press it from the field.
ColumnLayout {
    id: dialog
    objectName: "splitPdfDialog"
    property bool legacy: false
    property int pageCount: 1
    readonly property SplitPdfDialogController state: controller
    signal answered(var value)

    spacing: 0

    Keys.onReturnPressed: (event) => event.accepted = !event.isAutoRepeat && footer.pressDefault()
    Keys.onEnterPressed: (event) => event.accepted = !event.isAutoRepeat && footer.pressDefault()

    SplitPdfDialogController {
        id: controller
        pageCount: dialog.pageCount
    }

    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(form.implicitHeight, 420)
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 0

            Label {
                objectName: "splitPageCount"
                Layout.fillWidth: true
                text: controller.pageCountText
                font: AppTheme.bodyMedium
                color: AppTheme.colors.text
                wrapMode: Text.Wrap
            }

            SegmentedControl {
                objectName: "splitMode"
                Layout.topMargin: 16
                Layout.fillWidth: true
                segments: [{ value: SplitModes.EveryN, name: "everyN", label: "A cada N páginas" },
                           { value: SplitModes.Ranges, name: "ranges", label: "Faixas personalizadas" }]
                current: controller.mode
                onChosen: value => controller.mode = value
            }

            Label {
                Layout.topMargin: 16
                text: controller.mode === SplitModes.EveryN ? "Páginas por arquivo" : "Faixas (uma por arquivo)"
                font: AppTheme.bodySmall
                color: controller.errorText !== "" ? AppTheme.colors.error : AppTheme.colors.secondaryText
            }
            // A new field per mode, each showing its own mode's text.
            ComponentSlot {
                id: splitFieldSlot
                Layout.fillWidth: true
                sourceComponent: controller.mode === SplitModes.EveryN ? countField : rangesField
            }
            Label {
                objectName: "splitError"
                Layout.fillWidth: true
                visible: text !== ""
                text: controller.errorText
                font: AppTheme.bodySmall
                color: AppTheme.colors.error
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Label {
                objectName: "splitSummary"
                Layout.topMargin: 12
                Layout.fillWidth: true
                visible: text !== ""
                text: controller.summary
                font.pixelSize: AppTheme.bodyMedium.pixelSize
                font.weight: Font.DemiBold
                color: AppTheme.colors.text
            }

            RowLayout {
                Layout.topMargin: 8
                Layout.fillWidth: true
                spacing: 0
                CheckBox {
                    id: deleteBox
                    objectName: "splitDeleteOriginal"
                    Layout.alignment: Qt.AlignTop
                    leftPadding: 0
                    checked: controller.deleteOriginal
                    onToggled: controller.deleteOriginal = checked
                    Accessible.name: "Excluir o original depois"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: "Excluir o original depois"
                        font: AppTheme.bodyMedium
                        color: AppTheme.colors.text
                        wrapMode: Text.Wrap
                        TapHandler { onTapped: controller.deleteOriginal = !controller.deleteOriginal }
                    }
                    Label {
                        objectName: "splitLegacyWarning"
                        Layout.fillWidth: true
                        visible: dialog.legacy
                        text: "Arquivo de uma versão anterior: confira as páginas antes de excluir o original."
                        font: AppTheme.bodySmall
                        color: AppTheme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    DialogFooter {
        id: footer
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.rightMargin: -16
        buttons: [{ label: "Cancelar", value: false },
                  { label: "Dividir", value: true, emphasis: ButtonEmphasis.Filled, enabled: controller.canSplit }]
        onChosen: split => dialog.answered(split === true && controller.canSplit
                                           ? controller.requestValue() : undefined)
    }

    Component {
        id: countField
        TextField {
            objectName: "splitCountField"
            text: controller.countText
            inputMethodHints: Qt.ImhDigitsOnly
            font: AppTheme.bodyLarge
            color: AppTheme.colors.text
            Accessible.name: "Páginas por arquivo"
            onTextEdited: {
                controller.countText = text
                if (text !== controller.countText)
                    text = controller.countText
            }
            Component.onCompleted: forceActiveFocus()
        }
    }
    Component {
        id: rangesField
        TextField {
            objectName: "splitRangesField"
            text: controller.rangesText
            placeholderText: "1-3, 4-6"
            inputMethodHints: Qt.ImhNoPredictiveText
            font: AppTheme.bodyLarge
            color: AppTheme.colors.text
            Accessible.name: "Faixas (uma por arquivo)"
            onTextEdited: controller.rangesText = text
            Component.onCompleted: forceActiveFocus()
        }
    }
}
