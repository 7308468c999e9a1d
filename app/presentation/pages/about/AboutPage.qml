pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Sobre": the application's name, logo and version, the volunteer note, the video
// tutorials, the two web sites and the privacy notice.
Screen {
    id: page
    objectName: "aboutPage"
    title: "Sobre"
    required property AboutPageController controller
    Component.onCompleted: controller.start()

    background: Rectangle { color: AppTheme.colors.background }

    barActions: [HomeButton {}]

    component LinkButton: Button {
        id: link
        property string iconName
        Layout.fillWidth: true
        flat: true
        font.capitalization: Font.MixedCase
        leftPadding: 48
        background: Rectangle {
            implicitHeight: 48
            radius: AppTheme.buttonRadius
            color: link.hovered ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.06) : "transparent"
            border.width: 1
            border.color: AppTheme.colors.border
        }
        contentItem: Label {
            text: link.text
            font: AppTheme.labelLarge
            color: AppTheme.colors.primary
            verticalAlignment: Text.AlignVCenter
        }
        Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: link.iconName; size: 20; color: AppTheme.colors.primary }
    }

    InformationScroll {
        objectName: "aboutScroll"
        anchors.fill: parent
        spacing: 12

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "A Paz de Deus"
            font.pixelSize: AppTheme.titleMedium.pixelSize
            font.italic: true
            color: AppTheme.colors.primary
        }
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 100
            Layout.preferredHeight: 100
            source: "qrc:/Paginor/assets/images/logo256.png"
            sourceSize.width: 200
            sourceSize.height: 200
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Paginor"
            font.pixelSize: AppTheme.headlineSmall.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.text
        }
        Label {
            objectName: "aboutVersion"
            Layout.fillWidth: true
            // An empty line keeps its height until the version arrives.
            Layout.preferredHeight: fontMetrics.height
            horizontalAlignment: Text.AlignHCenter
            text: page.controller.versionLine
            font: AppTheme.bodyMedium
            color: AppTheme.colors.secondaryText
            FontMetrics { id: fontMetrics; font: AppTheme.bodyMedium }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: noteColumn.implicitHeight + 32
            radius: AppTheme.cardRadius
            color: AppTheme.colors.surface
            border.width: 1
            border.color: AppTheme.colors.border
            ColumnLayout {
                id: noteColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Icon { Layout.alignment: Qt.AlignHCenter; name: "volunteer_activism"; size: 32; color: AppTheme.colors.primary }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Este aplicativo foi desenvolvido como trabalho voluntário, para ajudar a irmandade a organizar e digitalizar os documentos dos departamentos."
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Que este trabalho seja útil e uma bênção para todos que o usarem."
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.italic: true
                    color: AppTheme.colors.secondaryText
                }
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: "Trabalho voluntário"
            font: AppTheme.bodySmall
            color: AppTheme.colors.secondaryText
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Desenvolvido voluntariamente para a irmandade"
            font: AppTheme.bodyMedium
            color: AppTheme.colors.text
        }
        LinkButton {
            objectName: "aboutVideos"
            Layout.topMargin: 8
            iconName: "video_library"
            text: "Tutoriais em vídeo"
            onClicked: page.controller.openVideos()
        }
        LinkButton {
            objectName: "aboutSite"
            iconName: "public"
            text: "Site do Paginor"
            onClicked: page.controller.openLink(page.controller.siteUrl)
        }
        LinkButton {
            objectName: "aboutDeveloper"
            iconName: "person"
            text: "Site do Desenvolvedor"
            onClicked: page.controller.openLink(page.controller.developerUrl)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: noticeRow.implicitHeight + 24
            radius: AppTheme.cardRadius
            color: Qt.rgba(0.18, 0.49, 0.2, 0.12)
            border.width: 1
            border.color: Qt.rgba(0.18, 0.49, 0.2, 0.4)
            RowLayout {
                id: noticeRow
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                Icon { name: "shield"; size: 24; color: AppTheme.dark ? "#81C784" : "#2E7D32" }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "Sem anúncios. Sem coleta de dados. Respeitamos sua privacidade."
                    font: AppTheme.bodyMedium
                    color: AppTheme.dark ? "#A5D6A7" : "#1B5E20"
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: verseColumn.implicitHeight + 32
            radius: AppTheme.cardRadius
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
            ColumnLayout {
                id: verseColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Deus abençoe a todos!"
                    font.pixelSize: AppTheme.titleMedium.pixelSize
                    font.weight: Font.Bold
                    color: AppTheme.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "\u201CDeus amou o mundo de tal maneira que deu o seu Filho, o único, para que todo o que nele crê não pereça, mas tenha a vida eterna.\u201D"
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.italic: true
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "João 3:16"
                    font: AppTheme.bodySmall
                    color: AppTheme.colors.secondaryText
                }
            }
        }
    }
}
