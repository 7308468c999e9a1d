pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Paginor

// "Política de Privacidade": the summary card, ten numbered sections and the closing card.
Screen {
    id: page
    objectName: "privacyPage"
    title: "Política de Privacidade"

    required property AboutPageController controller
    readonly property AboutPageController links: controller

    readonly property var summary: [
        "Sem coleta de dados pessoais", "Sem rastreamento ou analytics", "Sem anúncios",
        "Sem conexão com servidores", "100% offline e privado"
    ]

    readonly property var sections: [
        { icon: "shield", heading: "1. Introdução",
          body: "O Paginor foi feito com total respeito à sua privacidade. Em resumo: o aplicativo não coleta, não guarda e não compartilha dados pessoais." },
        { icon: "block", heading: "2. Dados que NÃO Coletamos",
          body: "O aplicativo não coleta nenhum dado pessoal, incluindo:",
          bullets: ["Nome, e-mail ou dados de contato", "Localização ou dados de GPS", "Identificadores do aparelho",
                    "Histórico de uso", "O conteúdo dos documentos digitalizados", "Fotos da galeria",
                    "Qualquer outro dado pessoal"] },
        { icon: "wifi_off", heading: "3. Funcionamento Offline",
          body: "O aplicativo funciona inteiramente sem internet. Isso significa:",
          bullets: ["Nenhuma conexão com servidores externos", "Nenhum dado enviado pela internet",
                    "Nenhuma sincronização com a nuvem", "Nenhum analytics ou rastreamento"] },
        { icon: "storage", heading: "4. Armazenamento Local",
          body: "Todos os dados ficam somente no seu aparelho:",
          bullets: ["Documentos e PDFs, na pasta do aplicativo no aparelho",
                    "Preferências, como o tema escuro e o número da casa",
                    "Um cache de arquivos temporários para o processamento das imagens"],
          footer: "Você controla esses dados e pode apagá-los quando quiser, nas configurações ou desinstalando o aplicativo." },
        { icon: "lock", heading: "5. Permissões do Aplicativo",
          body: "As permissões pedidas servem apenas aos recursos abaixo:",
          bullets: ["Câmera, para digitalizar", "Armazenamento, para salvar e abrir PDFs",
                    "Galeria, para importar fotos existentes"],
          footer: "Nenhuma dessas permissões é usada para coletar ou enviar dados." },
        { icon: "share", heading: "6. Compartilhamento de Dados",
          body: "Nada é compartilhado com terceiros, porque nada é coletado. Um PDF que você compartilha vai direto do seu aparelho para o app escolhido. Os tutoriais em vídeo são transmitidos a partir do site do Paginor: o aplicativo não envia dados sobre você nem sobre seus documentos e apenas baixa o vídeo escolhido, embora o provedor de hospedagem do site possa registrar dados técnicos de acesso, como o endereço IP e o horário." },
        { icon: "security", heading: "7. Segurança",
          body: "Como todos os dados ficam no aparelho, a segurança deles depende do próprio aparelho. Recomendamos:",
          bullets: ["Proteger o aparelho com senha ou biometria", "Manter o sistema operacional atualizado",
                    "Fazer cópias de segurança dos documentos importantes com regularidade"] },
        { icon: "child_care", heading: "8. Crianças",
          body: "O aplicativo não se destina a menores de 13 anos e não coleta, de forma consciente, informações de crianças." },
        { icon: "edit_note", heading: "9. Alterações nesta Política",
          body: "Esta política pode ser atualizada. As mudanças são publicadas nesta página, com a data da atualização." },
        { icon: "mail", heading: "10. Contato",
          body: "Dúvidas sobre esta política podem ser enviadas para " + links.contactEmail + "." }
    ]

    background: Rectangle { color: AppTheme.colors.background }

    barActions: [HomeButton {}]

    InformationScroll {
        objectName: "privacyScroll"
        anchors.fill: parent

        Rectangle {
            objectName: "privacySummary"
            Layout.fillWidth: true
            implicitHeight: summaryColumn.implicitHeight + 32
            radius: AppTheme.cardRadius
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
            border.width: 1
            border.color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.2)
            ColumnLayout {
                id: summaryColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                RowLayout {
                    spacing: 8
                    Icon { name: "shield"; size: 24; color: AppTheme.colors.primary }
                    Label {
                        text: "Resumo"
                        font.pixelSize: AppTheme.titleMedium.pixelSize
                        font.weight: Font.Bold
                        color: AppTheme.colors.text
                    }
                }
                Repeater {
                    model: page.summary
                    RowLayout {
                        id: summaryRow
                        required property string modelData
                        spacing: 8
                        Icon { name: "check"; size: 18; color: "#2E7D32" }
                        Label {
                            objectName: "summaryLine"
                            text: summaryRow.modelData
                            font: AppTheme.bodyMedium
                            color: AppTheme.colors.text
                        }
                    }
                }
                Label {
                    Layout.topMargin: 4
                    text: "Seus dados são seus. Ponto final."
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.italic: true
                    color: AppTheme.colors.secondaryText
                }
            }
        }

        Repeater {
            model: page.sections
            InformationSection {
                required property var modelData
                objectName: "privacySection"
                Layout.fillWidth: true
                iconName: modelData.icon
                heading: modelData.heading
                body: modelData.body
                bullets: modelData.bullets || []
                footer: modelData.footer || ""
            }
        }
        InformationFooterCard { Layout.fillWidth: true }
    }
}
