pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// Crop review of one page: the title that steps through the pages under review, the mode
// selector, the banner for undetected edges, the crop canvas and the actions. It keeps no state:
// the page editor sets the inputs and handles the signals; only the mode selector talks to the
// controller directly.
LoadingOverlay {
    id: view
    property CropEditorController controller: null
    property var imageBytes
    property int imageRevision: 0
    property bool imageFailed: false
    property bool detectionFailed: false
    property bool busy: false
    property bool rotating: false
    property int position: 0
    property int total: 1
    property bool isDone: false
    property int pendingCount: 0
    property bool canGoPrevious: false
    property bool canGoNext: false

    signal previous()
    signal next()
    signal rotate()
    signal skip()
    signal apply()
    signal applyToAll()
    signal deletePage()
    signal replacePage()

    // The tips of the help sheet: icon name, title and text.
    readonly property string helpTitle: "Dicas do recorte"
    readonly property string helpTopic: "crop"
    readonly property var helpTips: [
        { icon: "crop_free", title: "Modo",
          text: "Auto acha as bordas da folha; Página inteira usa a foto toda; Personalizado vale depois que você arrasta" },
        { icon: "open_with", title: "Ajustar",
          text: "Arraste os cantos ou as bordas; a lupa mostra o detalhe" },
        { icon: "rotate_right", title: "Girar e pular",
          text: "Gire a foto se estiver de lado; Pular mantém a foto sem recorte" },
        { icon: "photo_camera", title: "Substituir foto",
          text: "Tira outra foto no lugar desta página" },
        { icon: "done_all", title: "Aplicar a todas",
          text: "Aceita a detecção automática das páginas que faltam" }
    ]

    readonly property bool hasImage: !!imageBytes && imageBytes.byteLength > 0
    readonly property bool ready: hasImage && !busy && !rotating
    readonly property bool applicable: ready && controller !== null && controller.canApply
                                       && !controller.dragging

    isLoading: busy
    message: "Ajustando imagem..."

    Keys.onReturnPressed: if (applicable) apply()
    Keys.onEnterPressed: if (applicable) apply()

    Page {
        anchors.fill: parent
        // The editor's page names itself.
        Accessible.ignored: true
        background: Rectangle { color: "black" }
        Material.theme: Material.Dark

        header: ToolBar {
            id: cropBar
            Material.background: "black"
            Material.foreground: "white"

            RowLayout {
                id: barRow
                anchors.fill: parent
                anchors.leftMargin: 8
                spacing: 4

                // The title, or the pager, centred on the whole bar as the other screens' titles
                // are while it fits beside the actions, else as near the middle as it fits.
                Item {
                    id: titleSlot
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitHeight: Math.max(cropTitle.implicitHeight, pager.implicitHeight)
                    // Where the slot starts on the bar.
                    readonly property real barX: cropBar.leftPadding + barRow.x + x
                    function centred(width: real): real {
                        return Math.max(0, Math.min(titleSlot.width - width, (cropBar.width - width) / 2 - barX))
                    }

                    Label {
                        id: cropTitle
                        objectName: "cropTitle"
                        visible: view.total <= 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, titleSlot.width)
                        x: titleSlot.centred(width)
                        text: "Ajustar recorte"
                        color: "white"
                        font: AppTheme.titleLarge
                        elide: Text.ElideRight
                    }

                    RowLayout {
                        id: pager
                        objectName: "cropPager"
                        visible: view.total > 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, titleSlot.width)
                        x: titleSlot.centred(width)
                        spacing: 0
                        ToolButton {
                            id: previousButton
                            objectName: "cropPrevious"
                            contentItem: ToolIcon { name: "chevron_left"; active: previousButton.enabled }
                            enabled: view.canGoPrevious && !view.busy
                            // Disabled under the focus at the first page: the focus goes on to
                            // the other arrow, not out to the bar.
                            onActiveFocusChanged: if (!activeFocus && !enabled && nextButton.enabled)
                                                      nextButton.forceActiveFocus(Qt.TabFocusReason)
                            Accessible.name: "Página anterior"
                            ToolTip.visible: hovered
                            ToolTip.text: "Página anterior"
                            onClicked: view.previous()
                        }
                        Label {
                            objectName: "cropPosition"
                            Layout.fillWidth: true
                            text: (view.position + 1) + "/" + view.total
                            color: "white"
                            font: AppTheme.titleLarge
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                        }
                        Icon {
                            objectName: "cropDone"
                            visible: view.isDone
                            name: "check_circle"
                            size: 18
                            color: "#4caf50"
                        }
                        ToolButton {
                            id: nextButton
                            objectName: "cropNext"
                            contentItem: ToolIcon { name: "chevron_right"; active: nextButton.enabled }
                            enabled: view.canGoNext && !view.busy
                            onActiveFocusChanged: if (!activeFocus && !enabled && previousButton.enabled)
                                                      previousButton.forceActiveFocus(Qt.TabFocusReason)
                            Accessible.name: "Próxima página"
                            ToolTip.visible: hovered
                            ToolTip.text: "Próxima página"
                            onClicked: view.next()
                        }
                    }
                }

                HelpButton {
                    objectName: "cropHelp"
                    title: view.helpTitle
                    topic: view.helpTopic
                    tips: view.helpTips
                    iconColor: "white"
                }
                ToolButton {
                    id: replaceButton
                    objectName: "cropReplace"
                    contentItem: ToolIcon { name: "photo_camera"; color: "#ffc107"
                                            active: replaceButton.enabled }
                    enabled: !view.busy
                    Accessible.name: "Substituir foto"
                    ToolTip.visible: hovered
                    ToolTip.text: "Substituir foto"
                    onClicked: view.replacePage()
                }
                ToolButton {
                    id: deleteButton
                    objectName: "cropDelete"
                    contentItem: ToolIcon { name: "delete"; color: "#ff8a80"
                                            active: deleteButton.enabled }
                    enabled: !view.busy
                    Accessible.name: "Excluir página"
                    ToolTip.visible: hovered
                    ToolTip.text: "Excluir página"
                    onClicked: view.deletePage()
                }
            }
        }

        Label {
            objectName: "cropPageMissing"
            anchors.centerIn: parent
            visible: view.controller === null
            text: "Página não encontrada"
            color: "white"
        }

        ColumnLayout {
            anchors.fill: parent
            visible: view.controller !== null
            spacing: 0

            Rectangle {
                objectName: "cropDetectionBanner"
                visible: view.detectionFailed
                Layout.fillWidth: true
                implicitHeight: bannerText.implicitHeight + 16
                color: "#5d4037"
                Label {
                    id: bannerText
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Bordas não detectadas — ajuste manualmente"
                    color: "white"
                }
            }

            // Qt 6.4 has no segmented control: checkable buttons, one checked at a time.
            Flickable {
                objectName: "cropModeSelector"
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: modes.implicitHeight + 6
                contentWidth: modes.implicitWidth + 6
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                enabled: !view.busy

                ButtonGroup { id: modeGroup; exclusive: true }

                // One outlined pill; the chosen segment is filled in the primary colour.
                Rectangle {
                    x: modes.x - 3
                    y: modes.y - 3
                    width: modes.width + 6
                    height: modes.height + 6
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.35)
                }
                Row {
                    id: modes
                    x: Math.max(3, (parent.parent.width - width) / 2)
                    y: 3
                    spacing: 2
                    ModeSegment { objectName: "cropModeAuto"; mode: CropEditorController.Auto; text: "Auto"
                                  available: view.controller !== null && view.controller.hasAutoQuad }
                    ModeSegment { objectName: "cropModeFull"; mode: CropEditorController.Full; text: "Página inteira"
                                  available: true }
                    ModeSegment { objectName: "cropModeCustom"; mode: CropEditorController.Custom; text: "Personalizado"
                                  available: view.controller !== null
                                             && view.controller.mode === CropEditorController.Custom }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Label {
                    objectName: "cropImageFailed"
                    anchors.centerIn: parent
                    visible: !view.hasImage && view.imageFailed
                    text: "Imagem não disponível"
                    color: "white"
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: !view.hasImage && !view.imageFailed
                    running: visible
                    Material.accent: "white"
                }
                ComponentSlot {
                    anchors.fill: parent
                    active: view.hasImage && view.controller !== null
                    sourceComponent: CropEditor {
                        objectName: "cropEditor"
                        controller: view.controller
                        imageBytes: view.imageBytes
                        imageRevision: view.imageRevision
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 8

                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        id: rotateButton
                        objectName: "cropRotate"
                        text: "Girar"
                        font.capitalization: Font.MixedCase
                        flat: true
                        Material.foreground: "white"
                        contentItem: ButtonIconLabel { icon: "rotate_right"; label: rotateButton.text
                                                 active: rotateButton.enabled }
                        enabled: view.ready
                        onClicked: view.rotate()
                    }
                    Button {
                        objectName: "cropSkip"
                        text: "Pular"
                        font.capitalization: Font.MixedCase
                        flat: true
                        Material.foreground: "white"
                        enabled: !view.busy && !view.rotating
                        onClicked: view.skip()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ActionButton {
                        id: applyAllButton
                        objectName: "cropApplyAll"
                        emphasis: ButtonEmphasis.Outlined
                        visible: view.pendingCount > 1
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Aplicar a todas"
                        enabled: view.applicable
                        onClicked: view.applyToAll()
                        // The screen is black in both themes: its text takes the dark theme's
                        // primary, which reads there (the light theme's is too dark on black).
                        contentItem: Label {
                            objectName: "actionButtonText"
                            text: applyAllButton.text
                            font: applyAllButton.font
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            color: applyAllButton.enabled ? AppTheme.darkTheme().primary : AppTheme.colors.secondaryText
                        }
                    }
                    ActionButton {
                        objectName: "cropApply"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        id: applyButton
                        text: "Aplicar"
                        emphasis: ButtonEmphasis.Filled
                        contentItem: ButtonIconLabel { icon: "check"; label: applyButton.text
                                                 active: applyButton.enabled
                                                 tint: applyButton.enabled ? AppTheme.colors.onPrimary
                                                                           : "white" }
                        enabled: view.applicable
                        onClicked: view.apply()
                    }
                }
            }
        }
    }

    // An icon of the black top bar, dimmed while its button is disabled.
    component ToolIcon: Icon {
        property bool active: true
        color: "white"
        opacity: active ? 1 : 0.38
    }

    // An icon before a button's text, the two centred in the button.
    component ButtonIconLabel: Item {
        id: iconLabel
        property string icon
        property string label
        property color tint: "white"
        property bool active: true
        implicitWidth: iconRow.implicitWidth
        implicitHeight: iconRow.implicitHeight
        opacity: active ? 1 : 0.38
        Row {
            id: iconRow
            anchors.centerIn: parent
            spacing: 8
            Icon { name: iconLabel.icon; size: 20; color: iconLabel.tint
                   anchors.verticalCenter: parent.verticalCenter }
            Label { text: iconLabel.label; color: iconLabel.tint; font.pixelSize: AppTheme.labelLarge.pixelSize
                    font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    component ModeSegment: Button {
        id: segment
        required property int mode
        property bool available: true
        checkable: true
        // One mode of the three is chosen: a radio button, not the check box of a checkable
        // button (QuickItemAccessible reads it).
        readonly property int accessibleRole: Accessible.RadioButton
        Accessible.checked: checked
        font.capitalization: Font.MixedCase
        ButtonGroup.group: modeGroup
        enabled: available
        checked: view.controller !== null && view.controller.mode === mode
        topInset: 0
        bottomInset: 0
        leftPadding: 16
        rightPadding: 16
        implicitHeight: 34
        contentItem: Label {
            text: segment.text
            font.pixelSize: AppTheme.labelLarge.pixelSize
            font.weight: Font.DemiBold
            color: segment.checked ? AppTheme.colors.onPrimary : "white"
            opacity: segment.enabled ? 1 : 0.38
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: height / 2
            color: segment.checked ? AppTheme.colors.primary
                 : segment.hovered && segment.enabled ? Qt.rgba(1, 1, 1, 0.10) : "transparent"
        }
        onClicked: {
            view.controller.selectMode(mode)
            checked = Qt.binding(() => view.controller !== null && view.controller.mode === mode)
        }
    }
}
