import QtQuick
import QtQuick.Controls
import QtTest
import Paginor

// Announcements reach the status item's accessible name and the tests' spy, and go with the
// screen they were made on.
Item {
    id: root
    width: 200
    height: 200

    NavigatorStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "start" }
    }

    Component {
        id: laterScreen
        Item {}
    }

    Component {
        id: busyScreen
        Screen {
            id: busyPages
            title: "Páginas"
            busyMessage: "Processando..."
            readonly property Item only: only
            Button { id: only; objectName: "only"; text: "Salvar"; enabled: !busyPages.busy }
        }
    }

    AnnouncerRegion {
        id: region
    }

    SignalSpy {
        id: announced
        target: Announcer
        signalName: "announced"
    }

    TestCase {
        name: "Announcer"
        when: windowShown

        // A notification that comes to show is what a screen reader speaks: hidden at rest,
        // shown with each announcement.
        function test_announcementNamesTheStatusItem() {
            compare(region.Accessible.role, Accessible.Notification)
            verify(!region.visible)
            announced.clear()
            Announcer.announce("Procurando a dobra do livro")
            compare(announced.count, 1)
            compare(announced.signalArguments[0][0], "Procurando a dobra do livro")
            compare(region.Accessible.name, "Procurando a dobra do livro")
            verify(region.visible)
        }

        // The next screen does not show it; what is said there shows until the screens change.
        function test_announcementGoesWithItsScreen() {
            Navigator.attach(stack)
            Announcer.announce("Canto superior esquerdo: não é possível mover nessa direção")
            announced.clear()
            Navigator.push(laterScreen)
            verify(!region.visible)
            compare(announced.count, 0)
            Announcer.announce("Resumo")
            tryCompare(stack, "busy", false)
            compare(region.Accessible.name, "Resumo")
            verify(region.visible)
            Navigator.pop()
            verify(!region.visible)
        }

        // A screen's busy message is spoken while it is the one shown; a screen over it (the
        // editor over the page grid) keeps it quiet.
        function test_busyMessageOnlyFromTheScreenShown() {
            Navigator.attach(stack)
            Navigator.push(busyScreen)
            tryCompare(stack, "busy", false)
            const pages = stack.currentItem
            compare(pages.title, "Páginas")
            announced.clear()
            pages.busy = true
            compare(announced.count, 1)
            compare(announced.signalArguments[0][0], "Processando...")
            pages.busy = false
            Navigator.push(laterScreen)
            tryCompare(stack, "busy", false)
            announced.clear()
            pages.busy = true
            pages.busyMessage = "Processando página 1 de 2"
            compare(announced.count, 0)
            pages.busy = false
            Navigator.pop()
            tryCompare(stack, "busy", false)
            Navigator.pop()
            tryCompare(stack, "busy", false)
        }

        // A screen that arrives busy, with nothing to focus, takes the focus in once at rest.
        function test_aScreenArrivedBusyFocusesItsControlAtRest() {
            Navigator.attach(stack)
            Navigator.push(busyScreen, { busy: true })
            tryCompare(stack, "busy", false)
            const pages = stack.currentItem
            tryVerify(() => pages.arrived, 3000)
            verify(!pages.only.activeFocus)
            pages.busy = false
            tryVerify(() => pages.only.activeFocus, 1000)
            Navigator.pop()
            tryCompare(stack, "busy", false)
        }
    }
}
