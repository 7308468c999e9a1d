/*
 * Stores encoded pictures in PageImageProvider under a page and a kind, and checks the URLs it
 * gives out and the decoded images it answers with. Most tests play the engine's part: source()
 * gives a URL with the revision, requestOf() cuts it down to the id an engine would pass, and
 * request() waits for the asynchronous response and collects its image or error. The last test
 * puts a real QML engine in that place.
 */
#include "presentation/providers/page_image_provider.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

// JPEG is lossy, so a colour read back from it is only close to the one given; the tests that
// compare bytes or need small exact pictures ask for PNG.
QByteArray encodedPicture(QSize size, QColor colour, const char *format = "JPEG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A success has an image and an empty error; a failure has an error and a null image.
struct Answer
{
    QImage image;
    QString error;
};

// Asks the way an engine does and waits for the worker's answer.
Answer request(PageImageProvider &provider, const QString &id, QSize requestedSize)
{
    // The caller owns the response, as an engine would, and must keep it until the finished signal
    // has come.
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, requestedSize));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    EXPECT_TRUE(finished.wait(5000)) << id.toStdString();
    Answer answer{QImage(), response->errorString()};
    // A failed response may have no texture factory, which leaves the image null. The factory also
    // belongs to the caller.
    if (std::unique_ptr<QQuickTextureFactory> texture{response->textureFactory()})
        answer.image = texture->image();
    return answer;
}

QString requestOf(const QString &source)
{
    return source.mid(QStringLiteral("image://pages/").size());
}

TEST(PageImageProvider, DecodesWithinTheRequestedBoxKeepingTheAspectRatio)
{
    PageImageProvider provider;
    provider.setBytes("p1", "image", encodedPicture({400, 200}, Qt::red));
    struct Case
    {
        QSize requested;
        QSize decoded;
    };
    // The smaller scale wins: for 400x200 in 100x100 that is 0.25, giving 100x50. A side of 0 sets
    // no limit, an invalid size means full size, and nothing is enlarged. In the last case 1/400
    // would make the height 0.5, which is held at 1 pixel.
    for (const Case &c : {Case{{100, 100}, {100, 50}}, Case{{0, 50}, {100, 50}}, Case{{100, 0}, {100, 50}},
                          Case{{}, {400, 200}}, Case{{800, 800}, {400, 200}}, Case{{1, 100}, {1, 1}}}) {
        const Answer answer = request(provider, requestOf(provider.source("p1", "image")), c.requested);
        EXPECT_EQ(answer.error, QString());
        EXPECT_EQ(answer.image.size(), c.decoded) << c.requested.width() << "x" << c.requested.height();
    }
    // The id works without a revision too. The box of 40x40 gives a picture of 40x20, whose centre
    // is (20, 10).
    const QRgb centre = request(provider, "p1/image", {40, 40}).image.pixel(20, 10);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 60);
}

TEST(PageImageProvider, RevisionRisesOnlyWhenTheBytesDiffer)
{
    PageImageProvider provider;
    EXPECT_EQ(provider.revision("p1", "image"), 0);
    EXPECT_EQ(provider.source("p1", "image"), QString());

    const QByteArray red = encodedPicture({64, 64}, Qt::red, "PNG");
    provider.setBytes("p1", "image", red);
    const int first = provider.revision("p1", "image");
    EXPECT_GT(first, 0);
    // The revision is part of the URL, so changed bytes get a new address and QML does not show
    // its cached picture for the old one.
    EXPECT_EQ(provider.source("p1", "image"), QStringLiteral("image://pages/p1/image?rev=%1").arg(first));

    provider.setBytes("p1", "image", red); // the same shared buffer
    provider.setBytes("p1", "image", QByteArray(red.constData(), red.size())); // an equal copy
    EXPECT_EQ(provider.revision("p1", "image"), first);

    QByteArray sameLength = red;
    // XOR with a value other than zero is sure to change the byte while the length stays equal, so
    // a comparison by size would miss it. The result need not decode, as storing does not look
    // inside.
    sameLength[sameLength.size() - 20] = char(sameLength[sameLength.size() - 20] ^ 0x5a);
    provider.setBytes("p1", "image", sameLength);
    const int second = provider.revision("p1", "image");
    EXPECT_GT(second, first);

    // Other kinds and pages keep their own revisions.
    EXPECT_EQ(provider.revision("p1", "thumbnail"), 0);
    provider.setBytes("p1", "thumbnail", red);
    EXPECT_EQ(provider.revision("p1", "image"), second);

    // A picture stored again after its removal never gets back an old URL.
    provider.remove("p1", "image");
    EXPECT_EQ(provider.revision("p1", "image"), 0);
    EXPECT_GT(provider.revision("p1", "thumbnail"), 0);
    provider.setBytes("p1", "image", red);
    EXPECT_GT(provider.revision("p1", "image"), second);
}

TEST(PageImageProvider, RemoveDropsEveryKindOfOnePageAndClearDropsAll)
{
    PageImageProvider provider;
    const QByteArray bytes = encodedPicture({8, 8}, Qt::blue, "PNG");
    for (const char *id : {"p1", "p2"})
        for (const char *kind : {"image", "thumbnail"})
            provider.setBytes(id, kind, bytes);

    provider.remove("p1");
    EXPECT_EQ(provider.revision("p1", "image"), 0);
    EXPECT_EQ(provider.revision("p1", "thumbnail"), 0);
    EXPECT_GT(provider.revision("p2", "image"), 0);
    // The bytes are gone for requests as well, so an address still held by a view answers an
    // error, not an old picture.
    EXPECT_FALSE(request(provider, "p1/thumbnail?rev=1", {}).error.isEmpty());

    provider.clear();
    EXPECT_EQ(provider.revision("p2", "image"), 0);
    EXPECT_EQ(provider.revision("p2", "thumbnail"), 0);
}

TEST(PageImageProvider, UnknownOrUndecodablePicturesAnswerAnError)
{
    PageImageProvider provider;
    provider.setBytes("p1", "image", QByteArray("not a picture at all"));
    provider.setBytes("p1", "empty", QByteArray());
    // Two stored entries that cannot be decoded, a page never stored, then three malformed ids: no
    // separator, no page and no kind.
    for (const char *id : {"p1/image?rev=1", "p1/empty?rev=2", "p2/image?rev=1", "p1", "/image", "p1/"}) {
        const Answer answer = request(provider, id, {50, 50});
        EXPECT_FALSE(answer.error.isEmpty()) << id;
        EXPECT_TRUE(answer.image.isNull()) << id;
    }
}

TEST(PageImageProvider, IdsWithUrlCharactersRoundTrip)
{
    PageImageProvider provider;
    // The page id holds "?" and "/", which also separate the parts of the URL. Unless source()
    // encodes them and the request decodes them, the id would be split in the wrong place.
    provider.setBytes("a b?c/d", "thumb nail", encodedPicture({20, 10}, Qt::green, "PNG"));
    const QString source = provider.source("a b?c/d", "thumb nail");
    EXPECT_FALSE(source.contains(' '));
    const Answer answer = request(provider, requestOf(source), {});
    EXPECT_EQ(answer.error, QString());
    EXPECT_EQ(answer.image.size(), QSize(20, 10));
}

TEST(PageImageProvider, AnEngineShowsPicturesSetOnTheSharedProvider)
{
    PageImageProvider pages;
    QQmlEngine engine;
    // The engine takes ownership of the provider it is given and deletes it, so it gets a separate
    // sharing object and not the one on the stack. The picture is stored after this call to show
    // that both use the same store.
    engine.addImageProvider(QStringLiteral("pages"), pages.sharingProvider());
    pages.setBytes("p1", "thumbnail", encodedPicture({300, 600}, Qt::yellow));

    QQmlComponent component(&engine);
    component.setData("import QtQuick\nImage { asynchronous: true; sourceSize: Qt.size(60, 60) }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    ASSERT_TRUE(image) << component.errorString().toStdString();
    image->setProperty("source", pages.source("p1", "thumbnail"));
    const int ready = 1; // Image.Ready
    // Loading is asynchronous, so the event loop has to run until the status changes or five
    // seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() == ready; }, 5000))
        << image->property("status").toInt();
    // 300x600 within 60x60 is scaled by 0.1 to 30x60.
    EXPECT_EQ(image->property("implicitWidth").toReal(), 30);
    EXPECT_EQ(image->property("implicitHeight").toReal(), 60);
}

} // namespace
} // namespace paginor
