import QtQuick
import QtQuick.Controls
import QtTest
import Paginor
import PaginorTest

// The help sheet's content and its button: one row per tip, "Ver vídeo" only with a
// tutorial moment.
Item {
    id: root
    width: 480
    height: 400

    property var tips: [
        { icon: "crop", title: "Cantos", text: "Arraste os cantos até a borda da folha." },
        { icon: "zoom_in", title: "Lupa", text: "Segure um canto para ver o detalhe." },
        { icon: "rotate_right", title: "Girar", text: "Gire a página antes de recortar." }
    ]

    HelpSheet {
        id: withVideo
        width: root.width
        height: 200
        title: "Dicas do recorte"
        tips: root.tips
        canWatchVideo: true
    }
    HelpSheet {
        id: withoutVideo
        y: 220
        width: root.width
        title: "Dicas"
        tips: root.tips.slice(0, 1)
    }
    HelpButton {
        id: button
        y: 360
        title: "Dicas do recorte"
        tips: root.tips
        topic: "crop"
    }
    SignalSpy { id: answers; target: withVideo; signalName: "answered" }

    TestCase {
        name: "HelpSheet"
        when: windowShown

        function test_rowsAndVideoButton() {
            compare(findChild(withVideo, "helpSheetTitle").text, "Dicas do recorte")
            verify(findChild(withVideo, "helpTip2") !== null)
            verify(findChild(withVideo, "watchVideoButton").visible)
            compare(AccessibleNodes.name(findChild(withVideo, "watchVideoButton")), "Ver vídeo")
            verify(!findChild(withoutVideo, "watchVideoButton").visible)
            verify(findChild(withoutVideo, "helpTip1") === null)
        }

        function test_longListScrollsAndVideoAnswers() {
            verify(withVideo.contentHeight > withVideo.height)
            withVideo.contentY = withVideo.contentHeight - withVideo.height
            const watch = findChild(withVideo, "watchVideoButton")
            mouseClick(watch)
            compare(answers.count, 1)
            compare(answers.signalArguments[0][0], true)
        }

        function test_buttonIsLabelled() {
            compare(button.ToolTip.text, "Ajuda")
            compare(button.Accessible.name, "Ajuda")
        }
    }
}
