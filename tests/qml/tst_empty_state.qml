import QtQuick
import QtTest
import Paginor

// The placeholder takes its icon by name from the icon font.
Item {
    id: root
    width: 400
    height: 400

    EmptyState {
        id: withSubtitle
        width: root.width
        icon: "folder"
        title: "Nenhum documento"
        subtitle: "Escaneie seu primeiro documento"
    }
    EmptyState {
        id: titleOnly
        y: 250
        width: root.width
        icon: "insert_drive_file"
        title: "Nenhum arquivo encontrado"
    }

    TestCase {
        name: "EmptyState"
        when: windowShown

        function test_iconByNameAndOptionalSubtitle() {
            for (const state of [withSubtitle, titleOnly]) {
                const icon = findChild(state, "emptyIcon")
                verify(IconFont.hasIcon(icon.name), icon.name)
                compare(icon.size, 48)
                verify(icon.implicitWidth <= 60, "one glyph, not the letters of its name")
            }
            verify(findChild(withSubtitle, "emptySubtitle").visible)
            verify(!findChild(titleOnly, "emptySubtitle").visible)
        }
    }
}
