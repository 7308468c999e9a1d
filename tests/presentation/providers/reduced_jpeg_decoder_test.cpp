/*
 * Checks a decoder that shrinks JPEG pictures while decoding them. One test covers the choice of
 * reduction by itself, one decodes colour and grey pictures to exact sizes, and one confirms that
 * a null image comes back for what the decoder does not handle. The pictures are made in memory,
 * half red and half blue, so a few pixels show whether the content is right.
 */
#include "presentation/providers/reduced_jpeg_decoder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Red on the left half, blue on the right.
QByteArray twoColourPicture(QSize size, const char *format = "JPEG", QImage::Format pixels = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The painter is a temporary, so painting has ended before the image is converted. The blue
    // width is the remainder, which covers odd sizes: 601 gives 300 red and 301 blue columns.
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(pixels).save(&buffer, format, 90);
    return bytes;
}

TEST(ReducedJpegDecoder, ReductionIsTheLargestThatStillCoversTheWantedSize)
{
    struct Case
    {
        QSize original;
        QSize wanted;
        int reduction;
    };
    // A reduced side must not fall below the wanted one. 3000 / 2 = 1500 covers 1500 but not 1501,
    // and 3000 / 8 = 375 covers 375 but not 376, which drops to 4. An empty original or wanted
    // size gives 1.
    for (const Case &c :
         {Case{{3000, 4000}, {1050, 1400}, 2}, Case{{3000, 4000}, {1500, 2000}, 2}, Case{{3000, 4000}, {1501, 2000}, 1},
          Case{{3000, 4000}, {675, 900}, 4}, Case{{3000, 4000}, {375, 500}, 8}, Case{{3000, 4000}, {376, 500}, 4},
          // libjpeg rounds reduced sides up: 3001 / 2 gives 1501.
          Case{{3001, 4001}, {1501, 2001}, 2}, Case{{3000, 4000}, {0, 0}, 1}, Case{{}, {100, 100}, 1}}) {
        EXPECT_EQ(ReducedJpegDecoder::reductionFor(c.original, c.wanted), c.reduction)
            << c.original.width() << "x" << c.original.height() << " -> " << c.wanted.width() << "x"
            << c.wanted.height();
    }
}

TEST(ReducedJpegDecoder, DecodesOddSizedPicturesAtExactlyTheWantedSize)
{
    const QByteArray colour = twoColourPicture({601, 803});
    const QByteArray grey = twoColourPicture({601, 803}, "JPEG", QImage::Format_Grayscale8);
    // Halving 601 x 803 gives 301 x 402, one more than wanted each way, so a last scaling step is
    // needed to hit the size. 20 x 27 lies far below even an eighth.
    for (const QSize wanted : {QSize(300, 401), QSize(150, 200), QSize(75, 100), QSize(20, 27)}) {
        const QImage image = ReducedJpegDecoder::decode(colour, wanted);
        ASSERT_EQ(image.size(), wanted) << wanted.width();
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // The samples lie at one eighth and seven eighths of the width, well away from the edge
        // where JPEG blends the colours.
        const QRgb left = image.pixel(wanted.width() / 8, wanted.height() / 2);
        const QRgb right = image.pixel(wanted.width() * 7 / 8, wanted.height() / 2);
        EXPECT_GT(qRed(left), 200) << wanted.width();
        EXPECT_LT(qBlue(left), 60) << wanted.width();
        EXPECT_GT(qBlue(right), 200) << wanted.width();
        EXPECT_LT(qRed(right), 60) << wanted.width();

        const QImage greyImage = ReducedJpegDecoder::decode(grey, wanted);
        ASSERT_EQ(greyImage.size(), wanted) << wanted.width();
        EXPECT_EQ(qRed(greyImage.pixel(0, 0)), qBlue(greyImage.pixel(0, 0)));
    }
}

TEST(ReducedJpegDecoder, LeavesToTheCallerWhatItCannotReduce)
{
    const QByteArray jpeg = twoColourPicture({601, 803});
    // Half of 601 x 803 is 301 x 402, smaller than 400 x 500, so only full size would do.
    EXPECT_TRUE(ReducedJpegDecoder::decode(jpeg, {400, 500}).isNull()) << "no reduction covers it";
    EXPECT_TRUE(ReducedJpegDecoder::decode(jpeg, {}).isNull());
    // These bytes begin like a JPEG and then turn to rubbish, so the failure comes inside the
    // decoder and not at a check of the first bytes.
    const QByteArray junkAfterStart = QByteArray("\xFF\xD8\xFF\x01", 4) + QByteArray(500, '\x7f');
    for (const QByteArray &bytes : {twoColourPicture({601, 803}, "PNG"), QByteArray(), junkAfterStart, jpeg.left(40)})
        EXPECT_TRUE(ReducedJpegDecoder::decode(bytes, {75, 100}).isNull()) << bytes.size();
}

} // namespace
} // namespace paginor
