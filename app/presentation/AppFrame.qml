pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Paginor

// The application frame: one window titled "Paginor". Screens are pushed onto its stack.
ApplicationWindow {
    id: frame
    title: "Paginor"
    // 1100 by 760 where the screen has room; on a smaller one (a 1366x768 laptop) as much as
    // its free area holds with the title bar, centred in it.
    readonly property rect firstGeometry: WindowFit.firstGeometry(Qt.size(1100, 760),
                                                                  Qt.size(minimumWidth, minimumHeight))
    x: firstGeometry.x
    y: firstGeometry.y
    width: firstGeometry.width
    height: firstGeometry.height
    minimumWidth: 640
    minimumHeight: 480
    visible: true

    // The first screen's controllers, from the composition root.
    required property UpgradeAlertController upgradeAlert
    required property AppInitializerController startGate

    // The theme mode: light until the stored setting says otherwise.
    property bool darkMode: App.appProvider ? App.appProvider.darkMode : false
    Binding {
        target: AppTheme
        property: "dark"
        value: frame.darkMode
    }

    // The theme's roles, eased over the theme change.
    property color primaryColor: AppTheme.colors.primary
    property color backgroundColor: AppTheme.colors.background
    property color textColor: AppTheme.colors.text
    Behavior on primaryColor { ColorAnimation { duration: AppTheme.themeAnimationDuration } }
    Behavior on backgroundColor { ColorAnimation { duration: AppTheme.themeAnimationDuration } }
    Behavior on textColor { ColorAnimation { duration: AppTheme.themeAnimationDuration } }

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: primaryColor
    Material.accent: primaryColor
    Material.background: backgroundColor
    Material.foreground: textColor
    color: backgroundColor
    // Qt 6.4's lint knows no type for a locale; the binding is sound.
    locale: Qt.locale("pt_BR") // qmllint disable type

    NavigatorStack {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        // The screen on top takes the keys (its lists' arrows, a form's Return).
        focus: true
        // Only a holder of screens, which name themselves: a screen reader meeting it before the
        // first screen's control has the focus would say no more than "layered pane".
        Accessible.ignored: true
        Component.onCompleted: Navigator.attach(navigator)
        initialItem: CustomUpgradeAlert {
            controller: frame.upgradeAlert
            AppInitializer {
                anchors.fill: parent
                controller: frame.startGate
            }
        }
    }

    TransientMessageBar {}
    AnnouncerRegion {}
    // Keyboard use on every screen: the ring on the focused control, Return pressing it, and
    // the lists scrolling to what Tab reached.
    FocusRing { window: frame }
    ButtonReturnKey { window: frame; announcer: Announcer }
    FocusInView { window: frame }

    Component.onCompleted: {
        DialogPresenter.attach(frame.contentItem)
        // The tooltips keep the light text of their own dark look: the foreground set above
        // for the screens would reach the shared tooltip too, dark on its grey.
        navigator.ToolTip.toolTip.Material.foreground = AppTheme.toolTipText
    }

    // Closing the window is the desktop's way of leaving: a batch of unsaved documents is
    // asked about first, as the home button asks, and the window closes once it is discarded.
    readonly property LeaveDocumentFlows closeFlows: LeaveFlows.makeFor(frame)
    // Also set by the host when a signal ends the run: no one is there to answer.
    property bool closeConfirmed: false
    property bool askingToClose: false

    // The screens go first, in order, while the window is whole: its own teardown would take
    // them apart from under their bindings.
    onClosing: close => {
        if (!frame.closeConfirmed && frame.closeFlows && frame.closeFlows.closingAsks()) {
            close.accepted = false
            if (frame.askingToClose)
                return
            frame.askingToClose = true
            frame.closeFlows.confirmCloseWindow().then(leave => {
                frame.askingToClose = false
                if (leave !== true)
                    return
                frame.closeConfirmed = true
                frame.close()
            })
            return
        }
        TransientMessageQueue.clear()
        Navigator.closeAll()
    }
}
