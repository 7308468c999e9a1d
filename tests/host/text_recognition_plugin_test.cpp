/*
 * Draws pages with known words, sends them over the text recognition channel and compares the
 * reply with where the words were drawn. The fixture registers the plugin on its own messenger
 * before each test. Good pages go through a method channel that is awaited to the end, while
 * refused calls and a recogniser that cannot start use a probe, which can also tell whether the
 * answer came at once. Boxes are fractions of the stored image, so one helper checks both the
 * plain PNG and the JPEG with a recorded rotation.
 */
#include "text_recognition_plugin.h"

#include "channel_probe.h"
#include "support/test_environment.h"

#include "platform/channels/channel_names.h"
#include "platform/channels/method_channel.h"
#include "support/task_runner.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

using test::ChannelProbe;

// Two lines of big black words on white, encoded in the given format.
QByteArray pageWithWords(const char *format = "PNG")
{
    QImage image(1600, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter, and with it the drawing, before the image is encoded.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(90);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(80, 100, 1440, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CADASTRO GERAL"));
        painter.drawText(QRect(80, 400, 1440, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("JANEIRO 2024"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The JPEG with an Exif block that records "turn 90 degrees clockwise to show".
QByteArray withRecordedRotation(QByteArray jpeg)
{
    const QByteArray exif = QByteArray::fromHex("ffe10022"
                                                "457869660000"
                                                "49492a0008000000"
                                                "0100"
                                                "120103000100000006000000"
                                                "00000000");
    qsizetype at = 2; // after the start-of-image marker, and after a JFIF block if there is one
    // A segment's length counts its own two bytes but not the two of its marker, hence the extra
    // 2: with a length of 16 the block goes in at 2 + 2 + 16 = 20. The casts keep bytes above 127
    // from turning negative.
    if (jpeg.mid(2, 2) == QByteArray::fromHex("ffe0"))
        at += 2 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
    return jpeg.insert(at, exif);
}

QByteArray encoded(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ChannelValue::Map imageArgument(const QByteArray &bytes)
{
    return {{"image", bytes}};
}

// The lines of pageWithWords(), with boxes on the pixel grid as stored: the words were drawn
// in rows 100-250 and 400-550 of 700, from column 80 of 1600.
void expectTheDrawnLines(const ChannelValue::List &lines)
{
    // A failure returns from this helper alone, not from the calling test, but it keeps the
    // indexing below within the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].find("text")->toString(), "CADASTRO GERAL");
    EXPECT_EQ(lines[1].find("text")->toString(), "JANEIRO 2024");
    const auto box = [&](int i, const char *key) { return lines[std::size_t(i)].find(key)->toFloat(); };
    EXPECT_NEAR(box(0, "x"), 80.0 / 1600, 0.02);
    // Each line has to lie strictly inside the rectangle it was drawn in: the first between 0.143
    // and 0.357 of the height, the second between 0.571 and 0.786.
    EXPECT_GT(box(0, "y"), 100.0 / 700);
    EXPECT_LT(box(0, "y") + box(0, "h"), 250.0 / 700);
    EXPECT_GT(box(1, "y"), 400.0 / 700);
    EXPECT_LT(box(1, "y") + box(1, "h"), 550.0 / 700);
}

class TextRecognitionPluginTest : public testing::Test
{
protected:
    void SetUp() override { TextRecognitionPlugin::registerWith(messenger); }

    ChannelValue recognise(const QByteArray &bytes)
    {
        return test::runTask(
            MethodChannel(ChannelNames::textRecognition, messenger).invokeMethod("recognize", imageArgument(bytes)));
    }

    ChannelMessenger messenger;
};

TEST_F(TextRecognitionPluginTest, ReadsTheLinesOfAPageInOrderWithUnitBoxes)
{
    const ChannelValue reply = recognise(pageWithWords());
    ASSERT_TRUE(reply.isList());
    const auto &lines = reply.toList();
    ASSERT_EQ(lines.size(), 2u);

    for (const ChannelValue &line : lines) {
        ASSERT_TRUE(line.isStringKeyedMap());
        // The text and the five numbers below make six, so an added key fails here.
        EXPECT_EQ(line.toMap().size(), 6u);
        EXPECT_TRUE(line.find("text")->isString());
        for (const char *key : {"x", "y", "w", "h", "confidence"}) {
            const ChannelValue *number = line.find(key);
            // The pointer is tested first, so a missing key fails under its name and is not
            // dereferenced.
            ASSERT_TRUE(number && number->isFloat()) << key;
            EXPECT_GE(number->toFloat(), 0.0) << key;
            EXPECT_LE(number->toFloat(), 1.0) << key;
        }
        EXPECT_LE(line.find("x")->toFloat() + line.find("w")->toFloat(), 1.0);
        EXPECT_LE(line.find("y")->toFloat() + line.find("h")->toFloat(), 1.0);
        EXPECT_GT(line.find("confidence")->toFloat(), 0.5);
    }
    expectTheDrawnLines(lines);
}

TEST_F(TextRecognitionPluginTest, AnImageWithoutTextGivesAnEmptyList)
{
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Finding nothing is a successful reply with an empty list, not an error.
    const ChannelValue reply = recognise(encoded(blank));
    EXPECT_TRUE(reply.isList());
    EXPECT_TRUE(reply.toList().empty());
}

TEST_F(TextRecognitionPluginTest, ARecordedRotationIsNotApplied)
{
    const QByteArray jpeg = withRecordedRotation(pageWithWords("JPEG"));
    {
        QBuffer buffer;
        buffer.setData(jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The reader leaves a recorded rotation alone unless asked, so it is switched on here to
        // prove that the fixture carries one: 1600 by 700 comes out as 700 by 1600.
        reader.setAutoTransform(true);
        ASSERT_EQ(reader.read().size(), QSize(700, 1600)) << "the fixture records no rotation";
    }
    expectTheDrawnLines(recognise(jpeg).toList());
}

TEST_F(TextRecognitionPluginTest, RefusesBadCallsAtOnceAndUndecodableImagesLater)
{
    const QByteArray png = pageWithWords();
    const struct
    {
        const char *why;
        QString method;
        ChannelValue arguments;
        MethodReply expected;
        // Wrong methods and wrong argument shapes are answered during the call; byte arrays, even
        // empty ones, pass that check and fail later. The "decode" error is the same early and
        // late, so only this flag tells the two apart.
        bool atOnce;
    } cases[] = {
        {"other case", "Recognize", imageArgument(png), MethodReply::notImplemented(), true},
        {"other method", "exclude", imageArgument(png), MethodReply::notImplemented(), true},
        {"no arguments", "recognize", {}, MethodReply::error("decode"), true},
        {"arguments not a map", "recognize", ChannelValue::List{png}, MethodReply::error("decode"), true},
        {"a key that is no string", "recognize", ChannelValue::Map{{"image", png}, {1, 2}},
         MethodReply::error("decode"), true},
        {"no image", "recognize", ChannelValue::Map{{"picture", png}}, MethodReply::error("decode"), true},
        {"image as a string", "recognize", ChannelValue::Map{{"image", "abc"}}, MethodReply::error("decode"), true},
        {"empty bytes", "recognize", imageArgument({}), MethodReply::error("decode"), false},
        {"bytes of no image", "recognize", imageArgument("not an image at all"), MethodReply::error("decode"), false},
        {"truncated image", "recognize", imageArgument(png.left(40)), MethodReply::error("decode"), false},
    };
    for (const auto &c : cases) {
        ChannelProbe probe(messenger, ChannelNames::textRecognition, {c.method, c.arguments});
        EXPECT_EQ(probe.answeredAtOnce(), c.atOnce) << c.why;
        EXPECT_EQ(probe.reply(), c.expected) << c.why;
    }
}

TEST_F(TextRecognitionPluginTest, ARecogniserThatCannotStartFails)
{
    const QByteArray saved = qgetenv("TESSDATA_PREFIX");
    const QString empty = test::sandboxRoot() + "/no-tessdata";
    // Checked before the variable is changed, since a failed assertion returns at once and would
    // leave it changed.
    ASSERT_TRUE(QDir().mkpath(empty));
    qputenv("TESSDATA_PREFIX", QFile::encodeName(empty));
    ChannelProbe probe(messenger, ChannelNames::textRecognition, {"recognize", imageArgument(pageWithWords())});
    // Waits for the reply while the variable still points to the empty folder; restoring it
    // earlier could let the recogniser find its data.
    const MethodReply reply = probe.reply();
    // A null value means that the variable was unset, which is not the same as set to nothing.
    if (saved.isNull())
        qunsetenv("TESSDATA_PREFIX");
    else
        qputenv("TESSDATA_PREFIX", saved);
    EXPECT_EQ(reply, MethodReply::error("failed"));
}

} // namespace
} // namespace paginor::host
