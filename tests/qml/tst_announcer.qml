import QtQuick
import QtTest
import Paginor

// Announcements reach the status item's accessible name and the tests' spy.
Item {
    id: root
    width: 200
    height: 200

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

        function test_announcementNamesTheStatusItem() {
            compare(region.Accessible.role, Accessible.AlertMessage)
            Announcer.announce("Procurando a dobra do livro")
            compare(announced.count, 1)
            compare(announced.signalArguments[0][0], "Procurando a dobra do livro")
            compare(region.Accessible.name, "Procurando a dobra do livro")
            verify(region.visible)
        }
    }
}
