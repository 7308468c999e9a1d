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
        id: pageComponent
        TutorialPlayerPage { anchors.fill: parent; chapterNumber: 0 }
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

        function test_thePlayerPageSwitchesFormatAndIgnoresStepsWhileLoading() {
            const controller = ScreenFixtures.playerPage(5, 24, true)
            const page = createTemporaryObject(pageComponent, root, { controller: controller })
            compare(page.title, "Editar a página: filtros e ajustes")
            compare(findChild(page, "stepsHeading").text, "Ir para um assunto")
            compare(findChild(page, "formatData").text, "Este vídeo usa cerca de 5,2 MB de internet.")
            verify(ScreenFixtures.videoUrls()[0].endsWith("horizontal/05_edicao.mp4"))

            mouseClick(findChild(page, "step2"))
            compare(ScreenFixtures.controllersMade(), 1, "a step tapped while loading does nothing")
            mouseClick(findChild(page, "segment_vertical"))
            compare(ScreenFixtures.controllersMade(), 2)
            verify(ScreenFixtures.videoUrls()[ScreenFixtures.videoUrls().length - 1].endsWith("vertical/05_edicao.mp4"))
            compare(findChild(page, "formatData").text, "Este vídeo usa cerca de 6,8 MB de internet.")

            const site = findChild(page, "openOnSite")
            mouseClick(site)
            compare(ScreenFixtures.actionsRun().length, 1)
            verify(ScreenFixtures.actionsRun()[0].endsWith("tutoriais.html#cap-05"))
        }

        function test_theFullTutorialHeadsItsStepsChapters() {
            const page = createTemporaryObject(pageComponent, root,
                                               { controller: ScreenFixtures.playerPage(0, 0, false) })
            compare(findChild(page, "stepsHeading").text, "Capítulos")
            verify(ScreenFixtures.videoUrls()[0].endsWith("vertical/00_tutorial_completo.mp4"))
        }

        function test_theListShowsTheFullTutorialAndTenChapters() {
            const list = createTemporaryObject(listComponent, root,
                                               { controller: Navigator.makeController("tutorialVideos", root) })
            verify(findChild(list, "fullTutorialRow") !== null)
            verify(findChild(list, "chapterRow9") !== null)
            verify(findChild(list, "chapterRow10") === null)
            verify(findChild(list, "videosNotice").text.startsWith("Os vídeos"))
        }
    }
}
