import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The image viewer: its title and only the given actions, the image fitted to the view,
// zoom stopping at five times the size first shown, and a message for a file it cannot read.
Item {
    id: root
    width: 480
    height: 640

    Component {
        id: viewerComponent
        ImageViewerPage { anchors.fill: parent }
    }

    TestCase {
        name: "ImageViewerPage"
        when: windowShown

        function cleanup() { ScreenFixtures.reset() }

        function open(path, actions) {
            const viewer = createTemporaryObject(viewerComponent, root,
                                                 { path: path, title: "ATA 00-0001 MARCO 2024", actions: actions })
            const image = findChild(viewer, "viewerImage")
            tryVerify(() => image.status !== Image.Loading && image.status !== Image.Null, 5000)
            return viewer
        }

        function test_withoutActionsNoButtonShows() {
            const viewer = open(ScreenFixtures.imageFile(300, 200), null)
            compare(findChild(viewer, "viewerTitle").text, "ATA 00-0001 MARCO 2024")
            verify(!findChild(viewer, "shareButton").visible)
            verify(!findChild(viewer, "revealButton").visible)
            verify(!findChild(viewer, "viewerError").visible)
        }

        function test_givenActionsRunFromTheirButtons() {
            const viewer = open(ScreenFixtures.imageFile(300, 200), ScreenFixtures.viewerActions(true, true))
            mouseClick(findChild(viewer, "revealButton"))
            mouseClick(findChild(viewer, "shareButton"))
            compare(ScreenFixtures.actionsRun(), ["reveal", "share"])
        }

        function test_aLargeImageIsFittedAndZoomStopsAtFive() {
            const viewer = open(ScreenFixtures.imageFile(2000, 3000), null)
            const image = findChild(viewer, "viewerImage")
            const view = findChild(viewer, "imageView")
            verify(image.width <= view.width + 0.5 && image.height <= view.height + 0.5)
            const fitted = image.width
            for (let i = 0; i < 20; ++i)
                mouseWheel(view, view.width / 2, view.height / 2, 0, 120)
            compare(viewer.zoom, 5)
            fuzzyCompare(image.width, fitted * 5, 0.5)
        }

        function test_aMissingOrDamagedFileShowsTheMessage() {
            for (const path of ["/no/such/file.jpg", ScreenFixtures.imageFile(10, 10, true)]) {
                const viewer = open(path, ScreenFixtures.viewerActions(true, false))
                const error = findChild(viewer, "viewerError")
                verify(error.visible, path)
                compare(error.text, "Não foi possível abrir a imagem.")
                verify(findChild(viewer, "shareButton").visible, "the app bar stays")
            }
        }
    }
}
