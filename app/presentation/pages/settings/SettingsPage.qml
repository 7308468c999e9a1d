pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// "Configurações": the general settings, the storage figures and clean-ups, and the legal
// texts with the version, in three tabs. Every value shown is the stored one.
Screen {
    id: page
    objectName: "settingsPage"
    title: "Configurações"
    readonly property alias currentTab: tabs.currentIndex

    required property SettingsPageController controller
    Component.onCompleted: page.controller.start()
    // The first setting, not the tab above it: a screen reader gives a page tab no context,
    // and the screen's title would go unsaid.
    firstFocus: darkModeSwitch.control

    background: Rectangle { color: AppTheme.colors.background }

    barActions: [
        HomeButton {},
        HelpButton {
            title: "Sobre as configurações"
            topic: "settings"
            tips: [
                { icon: "dark_mode", title: "Aparência e documento", text: "Modo escuro, prefixo do arquivo e nome natural" },
                { icon: "picture_as_pdf", title: "PDF", text: "Folha de rosto e PDF pesquisável" },
                { icon: "church", title: "Piedade", text: "Habilite o modo, escolha PDF ou JPEG e a capa" },
                { icon: "storage", title: "Armazenamento", text: "Veja o espaço usado, limpe o cache ou apague tudo" }
            ]
        }
    ]
    belowBar: TabBar {
        id: tabs
        objectName: "settingsTabs"
        Layout.fillWidth: true
        Material.background: AppTheme.colors.surface
        // The arrows move to the tab beside and show it, as a tab bar's do: the tab that has
        // the focus is the one shown.
        function step(by) {
            const next = currentIndex + by
            if (next < 0 || next >= count)
                return
            setCurrentIndex(next)
            itemAt(next).forceActiveFocus(Qt.TabFocusReason)
        }
        Repeater {
            model: [
                { icon: "tune", label: "Geral" },
                { icon: "storage", label: "Armazenamento" },
                { icon: "info", label: "Sobre" }
            ]
            TabButton {
                id: tab
                required property var modelData
                objectName: "tab_" + modelData.label
                text: modelData.label
                font.capitalization: Font.MixedCase
                // A page tab says which one is shown by its selection (Qt 6.4 reports only
                // `checked`), and the change is told as it happens.
                Accessible.selectable: true
                Accessible.selected: checked
                // One stop of the Tab chain, the shown tab; the arrows go to the others.
                focusPolicy: checked ? Qt.StrongFocus : Qt.ClickFocus
                Keys.onLeftPressed: tabs.step(-1)
                Keys.onRightPressed: tabs.step(1)
                contentItem: RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Icon { name: tab.modelData.icon; size: 20; color: tab.checked ? AppTheme.colors.primary : AppTheme.colors.secondaryText }
                    Label {
                        text: tab.text
                        font: AppTheme.labelLarge
                        color: tab.checked ? AppTheme.colors.primary : AppTheme.colors.secondaryText
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        implicitHeight: 1
        color: AppTheme.colors.divider
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        // Geral
        InformationScroll {
            objectName: "generalTab"
            spacing: 0

            SettingsHeader { text: "Aparência" }
            SettingSwitch {
                id: darkModeSwitch
                objectName: "darkModeSwitch"
                Layout.fillWidth: true
                iconName: page.controller.darkMode ? "dark_mode" : "light_mode"
                title: "Modo Escuro"
                subtitle: "Ativar tema escuro no aplicativo"
                on: page.controller.darkMode
                onRequested: value => page.controller.setDarkMode(value)
            }
            Divider {}
            SettingsHeader { text: "Documento" }
            // A row like the switches' below it: a control sized by its content and padding,
            // so its height follows its lines' (no bare layout row, whose height lagged behind
            // its wrapped title and let the hint and the field spill onto the next row).
            Control {
                id: prefixRow
                objectName: "prefixRow"
                // What the field holds, for the hint and the example name.
                property string prefix: ""
                Layout.fillWidth: true
                padding: 12
                contentItem: RowLayout {
                spacing: 16
                Icon { name: "label"; size: 24; color: AppTheme.colors.secondaryText }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: "Prefixo da Casa de Oração"
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyLarge
                        color: AppTheme.colors.text
                    }
                    Label {
                        objectName: "prefixHint"
                        Layout.fillWidth: true
                        text: page.controller.prefixHint(prefixRow.prefix)
                        wrapMode: Text.Wrap
                        font: AppTheme.bodySmall
                        color: AppTheme.colors.text
                        opacity: 0.6
                    }
                }
                TextField {
                    objectName: "prefixField"
                    Accessible.name: "Prefixo da Casa de Oração"
                    Layout.preferredWidth: 80
                    horizontalAlignment: Text.AlignHCenter
                    maximumLength: 5
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                    onTextEdited: {
                        const filtered = page.controller.filterPrefix(text)
                        if (filtered !== text) {
                            const cursor = Math.min(cursorPosition, filtered.length)
                            text = filtered
                            cursorPosition = cursor
                        }
                        page.controller.prefixEdited(filtered)
                    }
                    onTextChanged: prefixRow.prefix = text
                    // The stored prefix, once the controller has started.
                    // Qt 6.4's lint takes Qt.callLater for a property and warns; it is Qt's own function.
                    Component.onCompleted: Qt.callLater(() => text = page.controller.filePrefix) // qmllint disable type
                }
                }
            }
            SettingSwitch {
                objectName: "naturalNameSwitch"
                Layout.fillWidth: true
                iconName: "text_format"
                title: "Nome natural do arquivo"
                subtitle: page.controller.exampleName(prefixRow.prefix, page.controller.naturalFileName)
                on: page.controller.naturalFileName
                onRequested: value => page.controller.setNaturalFileName(value)
            }
            Divider {}
            SettingsHeader { text: "PDF" }
            SettingSwitch {
                objectName: "coverSwitch"
                Layout.fillWidth: true
                iconName: "article"
                title: "Folha de rosto"
                subtitle: "Incluir página de capa com os dados do documento"
                on: page.controller.showCoverPage
                onRequested: value => page.controller.setShowCoverPage(value)
            }
            SettingSwitch {
                objectName: "searchableSwitch"
                Layout.fillWidth: true
                iconName: "manage_search"
                title: "PDF pesquisável (reconhecer texto)"
                subtitle: "Permite buscar e copiar o texto do PDF. Tudo é feito no aparelho."
                on: page.controller.searchablePdf
                onRequested: value => page.controller.setSearchablePdf(value)
            }
            Divider {}
            SettingsHeader { text: "Piedade" }
            SettingSwitch {
                objectName: "piedadeSwitch"
                Layout.fillWidth: true
                iconName: "church"
                title: "Habilitar modo Piedade"
                subtitle: "Digitalizar em lote os documentos da Revi ve Rovadez"
                hint: page.controller.piedadeSwitchHint
                on: page.controller.piedadeEnabled
                onRequested: value => page.controller.setPiedadeSwitch(value)
            }
            ColumnLayout {
                id: termsOutdated
                objectName: "termsOutdatedRow"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                visible: page.controller.piedadeTermsOutdated
                spacing: 8
                readonly property color warningColor: AppTheme.dark ? "#FDBA74" : "#9A3412"
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Icon { name: "warning"; size: 20; color: termsOutdated.warningColor }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "O termo foi atualizado. Revise e aceite para continuar usando."
                        font: AppTheme.bodyMedium
                        color: termsOutdated.warningColor
                    }
                }
                Button {
                    objectName: "reviewTerms"
                    text: "Revisar termo"
                    font.capitalization: Font.MixedCase
                    Material.background: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.16)
                    Material.foreground: AppTheme.colors.primary
                    onClicked: page.controller.acceptPiedadeTerms()
                }
            }
            ColumnLayout {
                id: piedadeOptions
                objectName: "piedadeOptions"
                Layout.fillWidth: true
                visible: page.controller.showsPiedadeOptions
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Icon { name: "verified"; size: 20; color: "#2E7D32" }
                    Label {
                        objectName: "acceptedLine"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: page.controller.acceptedLine
                        font: AppTheme.bodySmall
                        color: AppTheme.colors.secondaryText
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 12
                    spacing: 16
                    Icon { name: "description"; size: 24; color: AppTheme.colors.secondaryText }
                    Label {
                        Layout.fillWidth: true
                        text: "Formato dos arquivos"
                        font: AppTheme.bodyLarge
                        color: AppTheme.colors.text
                    }
                    SegmentedControl {
                        objectName: "piedadeFormat"
                        Layout.preferredWidth: 180
                        segments: [{ value: "pdf", label: "PDF" }, { value: "jpeg", label: "JPEG" }]
                        current: page.controller.piedadeFormat
                        onChosen: value => page.controller.setPiedadeFormat(value)
                    }
                }
                SettingSwitch {
                    objectName: "c1MergedSwitch"
                    Layout.fillWidth: true
                    iconName: "layers"
                    title: "Ficha C1: frente e verso no mesmo arquivo"
                    subtitle: "PDF com 2 páginas ou JPEG com as duas imagens empilhadas"
                    on: page.controller.piedadeC1Merged
                    onRequested: value => page.controller.setPiedadeC1Merged(value)
                }
                SettingSwitch {
                    id: piedadeCover
                    objectName: "piedadeCoverSwitch"
                    Layout.fillWidth: true
                    visible: page.controller.showsPiedadeCover
                    iconName: "article"
                    title: "Incluir capa"
                    subtitle: "Primeira página com o tipo do documento e a competência"
                    on: page.controller.piedadeCover
                    onRequested: value => page.controller.setPiedadeCover(value)
                }
                SettingLink {
                    objectName: "viewTerms"
                    Layout.fillWidth: true
                    iconName: "description"
                    title: "Ver termo"
                    onClicked: page.controller.viewPiedadeTerms()
                }
            }
            // While "Incluir capa" is hidden (JPEG files) its room stays at the end, so that
            // the list never shrinks under the pointer that just chose the format: at the end
            // of the list the rows above would otherwise move down by the row's height.
            Item {
                Layout.preferredHeight: 16 + (piedadeOptions.visible && !piedadeCover.visible ? piedadeCover.implicitHeight : 0)
            }
        }

        // Armazenamento
        InformationScroll {
            objectName: "storageTab"
            spacing: 0
            SettingsHeader { text: "Uso" }
            SettingLink {
                objectName: "storageUsage"
                Layout.fillWidth: true
                iconName: "pie_chart"
                title: "Uso de armazenamento"
                subtitle: page.controller.usageText
                chevron: false
            }
            Divider {}
            SettingsHeader { text: "Limpeza" }
            SettingLink {
                objectName: "clearCache"
                Layout.fillWidth: true
                iconName: "cleaning_services"
                title: "Limpar cache"
                subtitle: page.controller.clearCacheText
                chevron: false
                enabled: page.controller.canClearCache
                onClicked: page.controller.clearCache()
            }
            SettingLink {
                objectName: "clearAllData"
                Layout.fillWidth: true
                iconName: "delete_forever"
                title: "Limpar todos os arquivos"
                subtitle: "Remove todos os PDFs, imagens e diretórios"
                accent: AppTheme.colors.error
                chevron: false
                onClicked: page.controller.confirmClearAllData()
            }
        }

        // Sobre
        InformationScroll {
            objectName: "aboutTab"
            spacing: 0
            Item { Layout.preferredHeight: 16 }
            SettingsHeader { text: "Legal" }
            SettingLink {
                objectName: "openTerms"
                Layout.fillWidth: true
                iconName: "gavel"
                title: "Termos de Uso"
                subtitle: "Condições de uso do aplicativo"
                onClicked: page.controller.openTerms()
            }
            SettingLink {
                objectName: "openPrivacy"
                Layout.fillWidth: true
                iconName: "shield"
                title: "Política de Privacidade"
                subtitle: "Como tratamos seus dados"
                onClicked: page.controller.openPrivacy()
            }
            Divider {}
            SettingsHeader { text: "Aplicativo" }
            SettingLink {
                objectName: "versionRow"
                Layout.fillWidth: true
                iconName: "info"
                title: "Versão"
                subtitle: page.controller.versionText
                chevron: false
            }
        }
    }
}
