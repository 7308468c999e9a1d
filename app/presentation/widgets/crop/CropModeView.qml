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
    // The help item of the top bar (the crop tips), placed left of the other actions.
    property Component helpButton: null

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
        background: Rectangle { color: "black" }
        Material.theme: Material.Dark

        header: ToolBar {
            Material.background: "black"
            Material.foreground: "white"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                spacing: 4

                Label {
                    objectName: "cropTitle"
                    visible: view.total <= 1
                    Layout.fillWidth: true
                    text: "Ajustar recorte"
                    color: "white"
                    font: AppTheme.titleLarge
                    elide: Text.ElideRight
                }

                RowLayout {
                    objectName: "cropPager"
                    visible: view.total > 1
                    Layout.fillWidth: true
                    spacing: 0
                    ToolButton {
                        objectName: "cropPrevious"
                        text: "\u2039"
                        font.pixelSize: 24
                        enabled: view.canGoPrevious && !view.busy
                        Accessible.name: "Página anterior"
                        ToolTip.visible: hovered
                        ToolTip.text: "Página anterior"
                        onClicked: view.previous()
                    }
                    Label {
                        objectName: "cropPosition"
                        text: (view.position + 1) + "/" + view.total
                        color: "white"
                        font: AppTheme.titleLarge
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                    }
                    Label {
                        objectName: "cropDone"
                        visible: view.isDone
                        leftPadding: 4
                        text: "\u2714"
                        color: "#4caf50"
                        font.pixelSize: 16
                        Accessible.name: "Página revisada"
                    }
                    ToolButton {
                        objectName: "cropNext"
                        text: "\u203a"
                        font.pixelSize: 24
                        enabled: view.canGoNext && !view.busy
                        Accessible.name: "Próxima página"
                        ToolTip.visible: hovered
                        ToolTip.text: "Próxima página"
                        onClicked: view.next()
                    }
                    Item { Layout.fillWidth: true }
                }

                Loader {
                    objectName: "cropHelpSlot"
                    active: view.helpButton !== null
                    visible: active
                    sourceComponent: view.helpButton
                }
                ToolButton {
                    objectName: "cropReplace"
                    text: "\u{1F4F7}"
                    Material.foreground: "#ffc107"
                    enabled: !view.busy
                    Accessible.name: "Substituir foto"
                    ToolTip.visible: hovered
                    ToolTip.text: "Substituir foto"
                    onClicked: view.replacePage()
                }
                ToolButton {
                    objectName: "cropDelete"
                    text: "\u{1F5D1}"
                    Material.foreground: "#ff8a80"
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
                implicitHeight: modes.implicitHeight
                contentWidth: modes.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                enabled: !view.busy

                ButtonGroup { id: modeGroup; exclusive: true }

                Row {
                    id: modes
                    x: Math.max(0, (parent.parent.width - width) / 2)
                    spacing: 0
                    ModeSegment { objectName: "cropModeAuto"; mode: "auto"; text: "Auto"
                                  available: view.controller !== null && view.controller.hasAutoQuad }
                    ModeSegment { objectName: "cropModeFull"; mode: "full"; text: "Página inteira"
                                  available: true }
                    ModeSegment { objectName: "cropModeCustom"; mode: "custom"; text: "Personalizado"
                                  available: view.controller !== null
                                             && view.controller.mode === "custom" }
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
                Loader {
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
                        objectName: "cropRotate"
                        text: "\u21bb  Girar"
                        font.capitalization: Font.MixedCase
                        flat: true
                        enabled: view.ready
                        onClicked: view.rotate()
                    }
                    Button {
                        objectName: "cropSkip"
                        text: "Pular"
                        font.capitalization: Font.MixedCase
                        flat: true
                        enabled: !view.busy && !view.rotating
                        onClicked: view.skip()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ActionButton {
                        objectName: "cropApplyAll"
                        emphasis: "outlined"
                        visible: view.pendingCount > 1
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "Aplicar a todas"
                        enabled: view.applicable
                        onClicked: view.applyToAll()
                    }
                    ActionButton {
                        objectName: "cropApply"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: "\u2713  Aplicar"
                        emphasis: "filled"
                        enabled: view.applicable
                        onClicked: view.apply()
                    }
                }
            }
        }
    }

    component ModeSegment: Button {
        required property string mode
        property bool available: true
        checkable: true
        flat: !checked
        highlighted: checked
        font.capitalization: Font.MixedCase
        ButtonGroup.group: modeGroup
        enabled: available
        checked: view.controller !== null && view.controller.mode === mode
        onClicked: {
            view.controller.selectMode(mode)
            checked = Qt.binding(() => view.controller !== null && view.controller.mode === mode)
        }
    }
}
