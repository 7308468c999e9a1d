import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The video player's frames (loading, error with retry, ready with its control bar) and the
// list of videos.
Item {
    id: root
    width: 480
    height: 700

    Component {
        id: viewComponent
        VideoTutorialPlayerView { width: 360; height: 640; maxHeight: 640 }
    }
    Component {
        id: listComponent
        TutorialVideosPage { anchors.fill: parent }
    }

    TestCase {
        name: "TutorialScreens"
        when: windowShown

        function cleanup() { ScreenFixtures.reset() }

        function test_loadingThenErrorThenRetryShowsTheSpinnerAgain() {
            const view = createTemporaryObject(viewComponent, root, { player: ScreenFixtures.player(24) })
            verify(findChild(view, "videoLoading").visible)
            verify(!findChild(view, "videoError").visible)
            ScreenFixtures.finishLoad(false)
            tryVerify(() => findChild(view, "videoError").visible)
            verify(!findChild(view, "videoLoading").visible)
            mouseClick(findChild(view, "videoRetry"))
            compare(ScreenFixtures.controllersMade(), 2)
            verify(findChild(view, "videoLoading").visible)
            ScreenFixtures.finishLoad(true)
            tryVerify(() => findChild(view, "videoControls").visible)
            compare(findChild(view, "videoPlayPause").label, "Pausar")
        }

        function test_theTimeTextNeedsRoomInTheControlBar() {
            const wide = createTemporaryObject(viewComponent, root,
                                               { player: ScreenFixtures.player(24), width: 480, height: 270 })
            ScreenFixtures.finishLoad(true)
            tryVerify(() => findChild(wide, "videoControls").visible)
            verify(findChild(wide, "videoTime").visible)
            compare(findChild(wide, "videoTime").text, "0:24 / 2:48")

            const narrow = createTemporaryObject(viewComponent, root,
                                                 { player: ScreenFixtures.player(0), width: 260, height: 146 })
            ScreenFixtures.finishLoad(true)
            tryVerify(() => findChild(narrow, "videoControls").visible)
            verify(!findChild(narrow, "videoTime").visible)
        }

        function test_theListShowsTheFullTutorialAndTenChapters() {
            const list = createTemporaryObject(listComponent, root)
            verify(findChild(list, "fullTutorialRow") !== null)
            verify(findChild(list, "chapterRow9") !== null)
            verify(findChild(list, "chapterRow10") === null)
            verify(findChild(list, "videosNotice").text.startsWith("Os vídeos"))
        }
    }
}
