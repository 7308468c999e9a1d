import QtQuick
import QtTest
import Paginor
import PaginorTest

TestCase {
    id: testCase
    name: "DocumentPages"
    width: 400
    height: 200
    when: windowShown

    Row {
        Repeater {
            id: thumbnails
            model: App.documentProvider.pagesModel
            delegate: Image {
                required property string thumbnailSource
                required property string pageId
                width: 60
                height: 80
                asynchronous: true
                sourceSize.width: 60
                source: thumbnailSource
            }
        }
    }

    function cleanup() {
        SessionFixtures.clear()
    }

    function test_threeThumbnailsThroughTheModelAndTheProvider() {
        compare(SessionFixtures.addPhotos(3), 3)
        compare(thumbnails.count, 3)
        for (let i = 0; i < 3; ++i) {
            const image = thumbnails.itemAt(i)
            verify(image.source.toString().startsWith("image://pages/" + image.pageId + "/thumbnail?rev="),
                   image.source)
            tryCompare(image, "status", Image.Ready, 5000)
            verify(image.implicitWidth <= 60, "decoded at the asked width: " + image.implicitWidth)
        }
        SessionFixtures.clear()
        compare(thumbnails.count, 0)
    }
}
