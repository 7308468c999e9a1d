pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Paginor

// The introduction in four steps and a quick setup page. A first run ends with
// "Começar a usar"; a replay from the home menu has a title bar and ends with "Fechar".
Screen {
    id: page
    objectName: "onboardingPage"
    property bool replay: false
    required property OnboardingController controller
    readonly property int currentPage: pages.currentPage
    readonly property bool lastPage: pages.currentPage === page.controller.pageCount - 1

    Binding { target: page.controller; property: "replay"; value: page.replay }

    // A screen reader hears the page on arrival and each page as it comes.
    summary: page.controller.pageSummary(pages.currentPage)
    onCurrentPageChanged: if (page.arrived) Announcer.announce(page.controller.pageSummary(page.currentPage))
    firstFocus: nextButton
    // "Pular" and "Próximo" hide, and "Anterior" turns off, under the focus as the pages move:
    // it goes on to the button that now leads ("Próximo", "Começar a usar" or "Fechar"), as the
    // keyboard had it.
    function keepFocusOnTheWay(button) {
        const reason = button.focusReason === Qt.MouseFocusReason ? Qt.OtherFocusReason : Qt.TabFocusReason
        Qt.callLater(() => {
            const lead = [nextButton, startButton, closeButton].find(item => item.visible)
            if (lead)
                lead.forceActiveFocus(reason)
        })
    }

    function next() { pages.moveTo(pages.currentPage + 1, 300) }
    function previous() { pages.moveTo(pages.currentPage - 1, 300) }
    function skip() { pages.moveTo(page.controller.pageCount - 1, 400) }

    background: Rectangle { color: AppTheme.colors.background }

    // A first run has no bar; a replay closes from it, as from Escape.
    hasBar: page.replay
    backKeysEnabled: page.replay
    backAction: () => page.controller.close()
    bar.title: "Tutorial"
    bar.backIcon: "close"
    bar.backText: "Fechar"
    barActions: [
        IconButton {
            objectName: "onboardingHome"
            iconName: "home"
            tip: "Ir para Home"
            onClicked: page.controller.goHome()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PagedCarousel {
            id: pages
            objectName: "onboardingPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.controller.pageCount
            delegate: Item {
                id: slot
                required property int index
                readonly property var step: index < page.controller.steps.length ? page.controller.steps[index] : null
                width: pages.width
                height: pages.height
                StepView {
                    anchors.fill: parent
                    visible: slot.step !== null
                    step: slot.step
                }
                ComponentSlot {
                    anchors.fill: parent
                    active: slot.step === null
                    sourceComponent: setupPage
                }
            }
        }

        PageDots {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            count: page.controller.pageCount
            current: pages.currentPage
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 8
            Button {
                id: previousButton
                objectName: "onboardingPrevious"
                text: "Anterior"
                flat: true
                font.capitalization: Font.MixedCase
                enabled: pages.currentPage > 0
                onActiveFocusChanged: if (!activeFocus && !enabled) page.keepFocusOnTheWay(previousButton)
                onClicked: page.previous()
            }
            Item { Layout.fillWidth: true }
            Button {
                id: skipButton
                objectName: "onboardingSkip"
                visible: !page.replay && pages.currentPage === 0
                onVisibleChanged: if (!visible && activeFocus) page.keepFocusOnTheWay(skipButton)
                text: "Pular"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: page.skip()
            }
            Button {
                id: nextButton
                objectName: "onboardingNext"
                visible: !page.lastPage
                onVisibleChanged: if (!visible && activeFocus) page.keepFocusOnTheWay(nextButton)
                text: "Próximo"
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: page.next()
            }
            Button {
                id: startButton
                objectName: "onboardingStart"
                visible: page.lastPage && !page.replay
                text: "Começar a usar"
                highlighted: true
                font.capitalization: Font.MixedCase
                leftPadding: 44
                Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: "check"; size: 20; color: AppTheme.colors.onPrimary }
                onClicked: page.controller.completeOnboarding()
            }
            Button {
                id: closeButton
                objectName: "onboardingClose"
                visible: page.lastPage && page.replay
                text: "Fechar"
                highlighted: true
                font.capitalization: Font.MixedCase
                leftPadding: 44
                Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: "close"; size: 20; color: AppTheme.colors.onPrimary }
                onClicked: page.controller.close()
            }
        }
    }

    component StepView: Item {
            id: stepView
            property var step
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 520)
                spacing: 16
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 140
                    height: 140
                    radius: 70
                    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
                    Icon { anchors.centerIn: parent; name: stepView.step ? stepView.step.icon : ""; size: 72; color: AppTheme.colors.primary }
                }
                Label {
                    objectName: "stepTitle"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: stepView.step ? stepView.step.title : ""
                    font.pixelSize: AppTheme.headlineSmall.pixelSize
                    font.weight: Font.Bold
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: stepView.step ? stepView.step.text : ""
                    font: AppTheme.bodyLarge
                    color: AppTheme.colors.secondaryText
                }
            }
    }

    Component {
        id: setupPage
        Flickable {
            id: setupFlick
            objectName: "quickSetup"
            contentHeight: setup.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: setup
                x: Math.max(24, (setupFlick.width - width) / 2)
                y: 24
                width: Math.min(setupFlick.width - 48, 560)
                spacing: 8
                Icon { Layout.alignment: Qt.AlignHCenter; name: "settings"; size: 64; color: AppTheme.colors.primary }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: page.controller.setupTitle
                    font.pixelSize: AppTheme.headlineSmall.pixelSize
                    font.weight: Font.Bold
                    color: AppTheme.colors.text
                }
                Label {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.controller.setupText
                    font: AppTheme.bodyMedium
                    color: AppTheme.colors.secondaryText
                }
                SettingSwitch {
                    objectName: "setupDarkMode"
                    Layout.fillWidth: true
                    iconName: page.controller.darkMode ? "dark_mode" : "light_mode"
                    title: "Modo Escuro"
                    subtitle: "Alterar aparência do app"
                    on: page.controller.darkMode
                    onRequested: value => page.controller.setDarkMode(value)
                }
                SettingSwitch {
                    objectName: "setupNaturalName"
                    Layout.fillWidth: true
                    iconName: "text_format"
                    title: "Nome natural do arquivo"
                    subtitle: page.controller.exampleName
                    on: page.controller.naturalFileName
                    onRequested: value => page.controller.setNaturalFileName(value)
                }
                SettingLink {
                    objectName: "setupTerms"
                    Layout.fillWidth: true
                    iconName: "gavel"
                    title: "Termos de Uso"
                    onClicked: page.controller.openTerms()
                }
                SettingLink {
                    objectName: "setupPrivacy"
                    Layout.fillWidth: true
                    iconName: "shield"
                    title: "Política de Privacidade"
                    onClicked: page.controller.openPrivacy()
                }
            }
        }
    }
}
