pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Paginor

// "Termos de Uso": eleven numbered sections and the closing card.
Screen {
    id: page
    objectName: "termsPage"
    title: "Termos de Uso"

    required property AboutPageController controller
    readonly property AboutPageController links: controller

    readonly property var sections: [
        { icon: "info", heading: "1. Sobre o Aplicativo",
          body: "O Paginor é uma iniciativa voluntária e independente de um membro da irmandade, feita apenas para ajudar a organizar e digitalizar os documentos dos departamentos. Não tem vínculo oficial com a organização." },
        { icon: "volunteer_activism", heading: "2. Trabalho Voluntário",
          body: "O desenvolvimento, a manutenção e o suporte são voluntários e não remunerados. O aplicativo é gratuito: não tem anúncios, compras internas nem qualquer forma de monetização." },
        { icon: "check_circle", heading: "3. Aceitação dos Termos",
          body: "Ao baixar, instalar ou usar o aplicativo, você aceita estes termos. Se não concordar com eles, não use o aplicativo." },
        { icon: "task_alt", heading: "4. Uso Permitido",
          body: "O aplicativo se destina apenas aos usos abaixo:",
          bullets: ["Digitalizar documentos", "Organizar arquivos PDF", "Uso pessoal e institucional sem fins comerciais"] },
        { icon: "warning", heading: "5. Limitações de Responsabilidade",
          body: "O aplicativo é oferecido sem garantias de qualquer tipo, expressas ou implícitas. O desenvolvedor não se responsabiliza por:",
          bullets: ["Perda de dados ou de documentos", "Danos diretos ou indiretos decorrentes do uso", "Falhas do aparelho", "Uso indevido por terceiros", "Documentos gerados de forma incorreta"] },
        { icon: "backup", heading: "6. Backup de Dados",
          body: "Manter cópias de segurança dos documentos importantes é responsabilidade exclusiva do usuário. O desenvolvedor não tem acesso aos seus documentos e não consegue recuperá-los." },
        { icon: "system_update", heading: "7. Atualizações",
          body: "O aplicativo pode receber atualizações com correções, melhorias de desempenho ou novos recursos, e pode ser alterado ou descontinuado a qualquer momento, sem aviso prévio." },
        { icon: "copyright", heading: "8. Propriedade Intelectual",
          body: "O aplicativo e todo o seu conteúdo (código, design, ícones e textos) pertencem ao desenvolvedor e são protegidos pela lei de direitos autorais." },
        { icon: "gavel", heading: "9. Isenção de Responsabilidade Institucional",
          body: "O aplicativo é uma ferramenta auxiliar e não substitui os processos administrativos oficiais. Valem sempre as orientações oficiais da sua comunidade religiosa." },
        { icon: "edit_note", heading: "10. Alterações nos Termos",
          body: "Estes termos podem mudar. Revise esta página de tempos em tempos: continuar usando o aplicativo depois de uma mudança significa aceitá-la." },
        { icon: "mail", heading: "11. Contato",
          body: "Dúvidas sobre estes termos podem ser enviadas para " + links.contactEmail + "." }
    ]

    background: Rectangle { color: AppTheme.colors.background }

    barActions: [HomeButton {}]

    InformationScroll {
        objectName: "termsScroll"
        anchors.fill: parent
        Repeater {
            model: page.sections
            InformationSection {
                required property var modelData
                objectName: "termsSection"
                Layout.fillWidth: true
                iconName: modelData.icon
                heading: modelData.heading
                body: modelData.body
                bullets: modelData.bullets || []
            }
        }
        InformationFooterCard { Layout.fillWidth: true }
    }
}
