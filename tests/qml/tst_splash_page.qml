import QtQuick
import QtTest
import Paginor

Item {
    id: root
    width: 800
    height: 700

    Component {
        id: splashComponent
        SplashPage {
            anchors.fill: parent
            duration: 100
        }
    }

    SignalSpy { id: completeSpy; signalName: "complete" }
    SignalSpy { id: retrySpy; signalName: "retryRequested" }

    TestCase {
        name: "SplashPage"
        when: windowShown

        function makeSplash(props) {
            const splash = createTemporaryObject(splashComponent, root, props)
            verify(splash)
            return splash
        }

        function test_showsLogoTitleAndTexts() {
            const splash = makeSplash({ verseText: "O Senhor é o meu pastor", verseReference: "Salmos 23:1",
                                        version: "1.0.0" })
            const logo = findChild(splash, "splashLogo")
            verify(logo)
            verify(logo.visible)
            const logoImage = findChild(splash, "splashLogoImage")
            tryCompare(logoImage, "status", Image.Ready)
            compare(logoImage.width, 120)
            compare(findChild(splash, "splashTitle").text, "Paginor")
            compare(findChild(splash, "splashTagline").text, "Digitalize e Organize")
            compare(findChild(splash, "splashGreeting").text, "A Paz de Deus")
            compare(findChild(splash, "splashVerse").text, "\"O Senhor é o meu pastor\"")
            compare(findChild(splash, "splashVerseReference").text, "Salmos 23:1")
            compare(findChild(splash, "splashVersion").text, "v1.0.0")
            verify(findChild(splash, "splashVersion").visible)
            verify(findChild(splash, "splashProgress").visible)
            verify(!findChild(splash, "splashFailure").visible)
        }

        function test_emptyVersionShowsNoVersionLine() {
            const splash = makeSplash({ version: "" })
            verify(!findChild(splash, "splashVersion").visible)
        }

        function test_completesAfterItsDuration() {
            const splash = makeSplash({})
            completeSpy.clear()
            completeSpy.target = splash
            completeSpy.wait(2000)
            compare(completeSpy.count, 1)
        }

        function test_failureOffersRetry() {
            const splash = makeSplash({ failureMessage: "Não foi possível carregar as configurações." })
            retrySpy.clear()
            retrySpy.target = splash
            verify(!findChild(splash, "splashProgress").visible)
            const failure = findChild(splash, "splashFailure")
            verify(failure.visible)
            compare(findChild(splash, "splashFailureMessage").text, "Não foi possível carregar as configurações.")
            const retry = findChild(splash, "splashRetry")
            compare(retry.text, "Tentar novamente")
            tryVerify(() => splash.fade > 0.99)
            mouseClick(retry)
            compare(retrySpy.count, 1)
            splash.failureMessage = ""
            verify(findChild(splash, "splashProgress").visible)
        }
    }
}
