/*
 * Checks the two image preparations for text recognition on pictures drawn in memory: limiting the
 * size and reducing to black and white. Each test encodes an image, runs the preparation and
 * decodes the result to measure its pixels. Bytes that cannot be decoded must end in one failure
 * code for both.
 */
#include "infrastructure/services/text_recognition/ocr_image_prep.h"

#include "support/task_runner.h"
#include "support/text_recognition_test_support.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace paginor {
namespace {

using test::runTask;

QByteArray encodedImage(int width, int height, const char *extension = ".png")
{
    cv::Mat image(height, width, CV_8UC3, cv::Scalar(200, 180, 160));
    cv::rectangle(image, {width / 4, height / 4}, {width / 2, height / 2}, cv::Scalar(20, 20, 20), cv::FILLED);
    std::vector<uchar> buffer;
    cv::imencode(extension, image, buffer);
    // QByteArray copies the bytes here, so the local buffer may go.
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
}

cv::Mat decoded(const QByteArray &bytes)
{
    // The Mat wraps the bytes without copying. IMREAD_UNCHANGED keeps the stored channel count,
    // which the single-channel check below depends on.
    return cv::imdecode(cv::Mat(1, int(bytes.size()), CV_8U, const_cast<char *>(bytes.data())), cv::IMREAD_UNCHANGED);
}

TEST(OcrImagePrep, LimitKeepsAFittingImageByteForByteAndReencodesALargerOneAsJpeg)
{
    // 3000 is the longest side still kept; 3001 below is the first that is scaled down.
    const QByteArray fitting = encodedImage(3000, 1200);
    EXPECT_EQ(runTask(OcrImagePrep::limit(fitting)), fitting);

    const QByteArray larger = encodedImage(1200, 3001);
    const QByteArray limited = runTask(OcrImagePrep::limit(larger));
    ASSERT_TRUE(limited.startsWith("\xff\xd8\xff")) << "not a JPEG";
    const cv::Mat image = decoded(limited);
    EXPECT_EQ(image.rows, 3000);
    EXPECT_EQ(image.cols, 1200);
}

TEST(OcrImagePrep, BinarizeScalesTheLongestSideTo2250AndLeavesOnlyBlackAndWhite)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    // 1000x700 grows by 2.25, so 700 becomes 1575; 3000x4500 is halved; 2250x10 already fits and
    // keeps its size.
    for (const Case c : {Case{1000, 700, 2250, 1575}, Case{3000, 4500, 1500, 2250}, Case{2250, 10, 2250, 10}}) {
        const QByteArray png = runTask(OcrImagePrep::binarize(encodedImage(c.width, c.height, ".jpg")));
        ASSERT_TRUE(png.startsWith("\x89PNG")) << c.width;
        const cv::Mat image = decoded(png);
        EXPECT_EQ(image.cols, c.expectedWidth);
        EXPECT_EQ(image.rows, c.expectedHeight);
        ASSERT_EQ(image.type(), CV_8UC1);
        // Black and white pixels must add up to the whole image, so a single grey one fails.
        EXPECT_EQ(cv::countNonZero(image == 0) + cv::countNonZero(image == 255), image.cols * image.rows);
    }
}

TEST(OcrImagePrep, EmptyOrUnreadableBytesFailWithDecode)
{
    // The last sample is a PNG cut at 30 bytes, inside its 33 bytes of signature and header chunk.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not an image"), encodedImage(40, 40).left(30)}) {
        EXPECT_EQ(test::recognitionFailure(OcrImagePrep::limit(bytes)), "decode") << bytes.size();
        EXPECT_EQ(test::recognitionFailure(OcrImagePrep::binarize(bytes)), "decode") << bytes.size();
    }
}

} // namespace
} // namespace paginor
