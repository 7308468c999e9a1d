pragma ComponentBehavior: Bound
import QtQuick
import Paginor

// The start-up gate: the splash while the settings load, then the first screen, which the
// navigator's route table builds from the gate's route name ("home", or "onboarding" on a
// first run).
Item {
    id: gate
    objectName: "appInitializer"

    required property AppInitializerController controller
    property int splashDuration: controller.splashDuration
    readonly property alias splash: splashSlot.item
    readonly property alias screen: routeLoader.item

    // Released as soon as the splash has left: its animations stop with it.
    ComponentSlot {
        id: splashSlot
        anchors.fill: parent
        active: gate.controller.showSplash
        sourceComponent: SplashPage {
            verseText: gate.controller.verseText
            verseReference: gate.controller.verseReference
            failureMessage: gate.controller.failureMessage
            duration: gate.splashDuration
            onComplete: gate.controller.splashComplete()
            onRetryRequested: gate.controller.retry()
        }
    }

    Loader {
        id: routeLoader
        objectName: "routeLoader"
        anchors.fill: parent
        active: !gate.controller.showSplash
        onActiveChanged: if (active) gate.showRoute(gate.controller.route)
    }
    function showRoute(name) {
        routeLoader.setSource(Navigator.fileOf(name),
                              { controller: Navigator.makeController(name, routeLoader), objectName: name + "Route" })
    }

    Component.onCompleted: controller.start()
}
