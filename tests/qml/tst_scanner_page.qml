import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The capture screen on the Linux desktop: the host's two captures, and the way on to the
// pages once the document has some.
Item {
    id: root
    width: 420
    height: 760

    Component {
        id: pageComponent
        ScannerPage { anchors.fill: parent; fromPiedadeReview: false }
    }

    TestCase {
        name: "ScannerPage"
        when: windowShown

        function cleanup() {
            SessionFixtures.clear()
            AppTheme.dark = false
        }

        function test_linuxChoicesAndTheWayOnToThePages() {
            const page = createTemporaryObject(pageComponent, root, { controller: Navigator.makeController("scanner", root) })
            const scan = findChild(page, "scanButton")
            compare(scan.label, "Importar imagens")
            compare(scan.iconName, "add_photo_alternate")
            compare(scan.kind, CaptureButtonKind.Filled)
            verify(!findChild(page, "galleryButton").visible)
            verify(findChild(page, "pdfButton").visible)
            verify(!findChild(page, "extraButton").active)
            verify(!findChild(page, "loadingScrim").visible)

            compare(SessionFixtures.addPhotos(3), 3)
            tryCompare(scan, "kind", CaptureButtonKind.Tonal)
            const extra = findChild(page, "extraCaptureButton")
            verify(extra)
            compare(extra.label, "Ver páginas (3)")
            compare(extra.kind, CaptureButtonKind.Filled)
            compare(findChild(page, "loadingMessage").text, "Processando imagem...")
        }

        function test_iconsExist() {
            for (const name of ["add_photo_alternate", "grid_view", "checklist", "view_module", "document_scanner",
                                "photo_library", "picture_as_pdf", "arrow_back"])
                verify(IconFont.hasIcon(name), name)
        }
    }
}
