pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// Eight usage tips, one a page, with a counter; "Entendi" on the last one closes the screen.
Screen {
    id: page
    objectName: "tipsPage"
    title: "Dicas e Truques"
    readonly property int currentTip: pages.currentPage
    readonly property int tipCount: tips.length
    readonly property bool lastTip: pages.currentPage === tips.length - 1

    readonly property var tips: [
        { icon: "touch_app", title: "Reordene Páginas", color: "#1E88E5",
          text: "Segure e arraste as páginas para mudar a ordem delas antes de gerar o PDF." },
        { icon: "tune", title: "Aplique Filtros", color: "#8E24AA",
          text: "Toque em uma página para abrir o editor e aplicar filtros que deixam o texto mais legível." },
        { icon: "rotate_right", title: "Gire Imagens", color: "#FB8C00",
          text: "No editor, use os botões de girar para acertar a orientação da imagem." },
        { icon: "add_a_photo", title: "Adicione Mais Páginas", color: "#43A047",
          text: "O botão \"+\" acrescenta novas páginas ao documento a qualquer momento." },
        { icon: "edit", title: "Edite PDFs Existentes", color: "#00897B",
          text: "Na lista de arquivos, o menu do arquivo (⋮) tem \"Editar\" para acrescentar páginas a um PDF já salvo." },
        { icon: "search", title: "Busque Documentos", color: "#3949AB",
          text: "O ícone de busca na tela inicial encontra arquivos rapidamente pelo nome." },
        { icon: "dark_mode", title: "Modo Escuro", color: "#5E35B1",
          text: "Em \"Configurações\", no menu, você liga o modo escuro e ajusta outras preferências." },
        { icon: "share", title: "Compartilhe Arquivos", color: "#E53935",
          text: "O menu do arquivo tem \"Compartilhar\" para enviar o PDF por outros apps ou por e-mail." }
    ]

    function next() { pages.moveTo(pages.currentPage + 1, 300) }
    function previous() { pages.moveTo(pages.currentPage - 1, 300) }

    background: Rectangle { color: AppTheme.colors.background }

    bar.backIcon: "close"
    bar.backText: "Fechar"
    barActions: [HomeButton {}]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PagedCarousel {
            id: pages
            objectName: "tipPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.tips
            delegate: Item {
                id: card
                required property var modelData
                width: pages.width
                height: pages.height
                ColumnLayout {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 64, 520)
                    spacing: 16
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 120
                        height: 120
                        radius: 28
                        color: "transparent"
                        Rectangle { anchors.fill: parent; radius: parent.radius; color: card.modelData.color; opacity: 0.15 }
                        Icon { anchors.centerIn: parent; name: card.modelData.icon; size: 60; color: card.modelData.color }
                    }
                    Label {
                        objectName: "tipTitle"
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: card.modelData.title
                        font.pixelSize: AppTheme.headlineSmall.pixelSize
                        font.weight: Font.DemiBold
                        color: AppTheme.colors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: card.modelData.text
                        font: AppTheme.bodyLarge
                        color: AppTheme.colors.secondaryText
                    }
                }
            }
        }

        // At most five dots show at a time; the row scrolls with the visible tip.
        Flickable {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: Math.min(dots.implicitWidth, 5 * 16 + 16)
            implicitHeight: 8
            contentWidth: dots.implicitWidth
            interactive: false
            clip: true
            contentX: Math.max(0, Math.min(contentWidth - width, (pages.currentPage - 2) * 16))
            Behavior on contentX { NumberAnimation { duration: 200 } }
            PageDots {
                id: dots
                count: page.tips.length
                current: pages.currentPage
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 8
            Button {
                objectName: "tipsPrevious"
                text: "Anterior"
                flat: true
                font.capitalization: Font.MixedCase
                enabled: pages.currentPage > 0
                leftPadding: 40
                Icon { x: 12; anchors.verticalCenter: parent.verticalCenter; name: "arrow_back"; size: 20; color: AppTheme.colors.primary; opacity: parent.enabled ? 1 : 0.38 }
                onClicked: page.previous()
            }
            Label {
                objectName: "tipsCounter"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: (pages.currentPage + 1) + " / " + page.tips.length
                font: AppTheme.bodyMedium
                color: AppTheme.colors.secondaryText
            }
            Button {
                objectName: "tipsNext"
                visible: !page.lastTip
                text: "Próximo"
                flat: true
                font.capitalization: Font.MixedCase
                rightPadding: 40
                Icon { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; name: "arrow_forward"; size: 20; color: AppTheme.colors.primary }
                onClicked: page.next()
            }
            Button {
                objectName: "tipsDone"
                visible: page.lastTip
                text: "Entendi"
                highlighted: true
                font.capitalization: Font.MixedCase
                leftPadding: 44
                Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: "check"; size: 20; color: AppTheme.colors.onPrimary }
                onClicked: Navigator.pop()
            }
        }
    }
}
