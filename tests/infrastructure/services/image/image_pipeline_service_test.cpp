/*
 * Runs the image pipeline on pictures drawn or assembled byte by byte here, then decodes what
 * comes back and checks sizes, colours, errors, file permissions and peak memory. The free helpers
 * make the inputs, among them headers that claim far more pixels than the file holds. A fixture
 * gives each test a fresh temporary folder and a service with its own serial queue. A typical test
 * writes a source there, passes its path to the service and lets runTask carry the coroutine to a
 * result or an exception. Memory checks compare two peak readings, so the first is taken after the
 * inputs exist and before the jobs run.
 */
#include "infrastructure/services/image/image_pipeline_service.h"

#include "domain/entities/argument_error.h"
#include "domain/repositories/file_system_exception.h"
#include "domain/repositories/image_decode_exception.h"
#include "infrastructure/services/image/image_pipeline_jobs.h"
#include "support/task_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace paginor {
namespace {

using test::runTask;

// OpenCV stores channels as blue, green, red, so red is the last of the three values.
const cv::Scalar red(0, 0, 255);
const cv::Scalar blue(255, 0, 0);
const cv::Scalar green(0, 255, 0);
const cv::Scalar white(255, 255, 255);

// Reads back what the service produced. The result has three channels even for a grey JPEG, so
// colour checks can index blue, green and red without asking for the type.
cv::Mat decoded(const QByteArray &jpeg)
{
    // The matrix is a one-row view of the caller's bytes, not a copy. Its constructor wants a
    // mutable pointer, hence the const_cast; imdecode reads the buffer without writing to it.
    const cv::Mat buffer(1, static_cast<int>(jpeg.size()), CV_8U, const_cast<char *>(jpeg.constData()));
    return cv::imdecode(buffer, cv::IMREAD_COLOR);
}

// The mean colour of a region, far enough from edges that JPEG blur does not matter.
cv::Scalar meanOf(const cv::Mat &image, cv::Rect region)
{
    // The region must lie wholly inside the image, or OpenCV throws.
    return cv::mean(image(region));
}

// A difference of up to 12 in a channel passes, which leaves room for JPEG loss yet still tells
// red from blue, where two channels differ by 255.
void expectColour(const cv::Scalar &actual, const cv::Scalar &expected, const char *what)
{
    // A Scalar holds four values; the fourth has no meaning for a three-channel image and is left
    // out.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 12) << what << ", channel " << c;
}

// Encodes in memory for tests that need the bytes themselves, to cut, extend or stack them. The
// extension picks the format, and the quality setting matters to the JPEG encoder alone.
QByteArray encoded(const cv::Mat &image, const char *extension = ".jpg")
{
    std::vector<uchar> bytes;
    cv::imencode(extension, image, bytes, {cv::IMWRITE_JPEG_QUALITY, 100});
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The CRC that PNG puts at the end of each chunk, computed bit by bit. It starts from all ones and
// is inverted at the end; the ASCII digits 123456789 give CBF43926.
std::uint32_t crc32(const QByteArray &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        // Without the cast, a byte such as 0x89 could be sign-extended where char is signed and
        // would disturb the upper 24 bits.
        crc ^= static_cast<std::uint8_t>(byte);
        // 0 minus the lowest bit is either zero or all ones, so the polynomial is applied just
        // when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// The highest byte goes first, as PNG requires: 30000 is 0x7530 and becomes 00 00 75 30.
QByteArray bigEndian(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // The type is read up to its terminating zero, so it must be the plain four-letter name.
    const QByteArray body = QByteArray(type) + data;
    // The length counts the data alone, while the CRC covers type and data. An empty chunk such as
    // IEND therefore takes 12 bytes: length 0, four letters and the CRC.
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(crc32(body));
}

// A PNG of a few dozen bytes whose header claims width × height pixels of RGB.
QByteArray pngClaiming(std::uint32_t width, std::uint32_t height)
{
    // The explicit length keeps the zero bytes, at which a plain string conversion would stop. 4 +
    // 4 + 5 bytes make the 13 that a PNG header chunk must have.
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", {});
}

// A JPEG whose EXIF orientation says "turn 90 degrees clockwise to show".
QByteArray jpegTurnedByExif(const cv::Mat &image)
{
    const QByteArray tiff = QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8) // header, first directory at 8
        + QByteArray("\x00\x01", 2) // one entry
        + QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12) + QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length is big-endian and counts its own two bytes but not the marker. Here the
    // TIFF part is 8 + 2 + 12 + 4 = 26 bytes, the payload 32, and the length written is 34, or 00
    // 22.
    QByteArray segment("\xFF\xE1", 2);
    segment.append(static_cast<char>(((payload.size() + 2) >> 8) & 0xFF));
    segment.append(static_cast<char>((payload.size() + 2) & 0xFF));
    segment += payload;
    QByteArray jpeg = encoded(image);
    // Offset 2 is just behind the start-of-image marker, so the EXIF segment comes ahead of those
    // the encoder wrote.
    jpeg.insert(2, segment);
    return jpeg;
}

// The lowest byte goes first, as TIFF files marked II and BMP files need: 30000 in two bytes is 30
// 75. Bits beyond the requested number of bytes are dropped without notice.
QByteArray littleEndian(std::uint32_t value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// A deflate-compressed grey TIFF whose header claims 30000 × 30000 pixels, in a few hundred bytes.
QByteArray tiffClaimingGigapixels()
{
    // One 12-byte directory entry with its count fixed at 1, so the value fits in the entry
    // itself. In little-endian order a 16-bit value written as four bytes still starts with its
    // own two bytes, which lets both field types share this code.
    const auto entry = [](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        return littleEndian(tag, 2) + littleEndian(type, 2) + littleEndian(1, 4) + littleEndian(value, 4);
    };
    const QByteArray strip("\x78\x9c\x63\x60\x18\x05\x00\x00\x00\x00\x00", 11);
    // The strip follows the header (8), the entry count (2), eight entries (96) and the
    // next-directory offset (4), so it starts at 110. Adding an entry means changing both this sum
    // and the count of 8 written below.
    const std::uint32_t stripOffset = 8 + 2 + 8 * 12 + 4;
    return QByteArray("II\x2A\x00", 4) + littleEndian(8, 4) + littleEndian(8, 2) + entry(256, 4, 30000)
        + entry(257, 4, 30000) + entry(258, 3, 8) + entry(259, 3, 8) + entry(262, 3, 1) + entry(273, 4, stripOffset)
        + entry(278, 4, 30000) + entry(279, 4, std::uint32_t(strip.size())) + littleEndian(0, 4) + strip;
}

// An uncompressed 24-bit BMP header claiming 30000 × 30000 pixels, with almost no pixel data.
QByteArray bmpClaimingGigapixels()
{
    // 54 bytes of headers are followed by 16 bytes of pixels, so the file size field says 70 while
    // the dimensions call for about 2.7 GB.
    return QByteArray("BM", 2) + littleEndian(54 + 16, 4) + littleEndian(0, 4) + littleEndian(54, 4)
        + littleEndian(40, 4) + littleEndian(30000, 4) + littleEndian(30000, 4) + littleEndian(1, 2)
        + littleEndian(24, 2) + littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(2835, 4) + littleEndian(2835, 4)
        + littleEndian(0, 4) + littleEndian(0, 4) + QByteArray(16, '\x7f');
}

// Noise, so that the scan data is long and a cut lands inside it.
cv::Mat noise(int width, int height)
{
    // Mat takes rows before columns, so the height comes first.
    cv::Mat image(height, width, CV_8UC3);
    cv::randu(image, cv::Scalar::all(0), cv::Scalar::all(255));
    return image;
}

// The peak memory of this process in kilobytes; each test runs in its own process.
long peakMemoryKb()
{
    // On Linux ru_maxrss is a high-water mark in kilobytes. It does not fall when memory is freed,
    // so the difference of two readings shows how far the jobs between them raised the peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The most a few full-size jobs may add to the peak. AddressSanitizer keeps freed blocks
// resident in its quarantine (256 MB unless ASAN_OPTIONS says otherwise), which the peak counts
// as well.
#if defined(__SANITIZE_ADDRESS__)
#define PAGINOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The test is nested because a preprocessor that lacks
// __has_feature could not parse the call inside the condition that asks whether it exists.
#define PAGINOR_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef PAGINOR_ADDRESS_SANITIZER
// The usual 200 MB plus the 256 MB of quarantine.
constexpr long kMemoryBoundKb = (200 + 256) * 1024;
#else
// 200 MB is well below the 2.7 GB that one of the oversized colour pictures would need, so
// decoding even one in full breaks the bound.
constexpr long kMemoryBoundKb = 200 * 1024;
#endif

class ImagePipelineServiceTest : public testing::Test
{
protected:
    // Writes a picture into the test's folder and returns its path. The extension in the name
    // chooses the format; PNG keeps exact pixels, JPEG does not.
    QString write(const QString &name, const cv::Mat &image)
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns a string.
        EXPECT_TRUE(cv::imwrite(QFile::encodeName(path).toStdString(), image));
        return path;
    }

    // Stores bytes as they are, whatever the name claims. An existing file of that name is
    // replaced, and the QFile's destructor closes it before the caller can use the path.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // 200 × 100: top half red, bottom half blue.
    QString twoBands()
    {
        cv::Mat image(100, 200, CV_8UC3, red);
        image.rowRange(50, 100).setTo(blue);
        return write(QStringLiteral("bands.png"), image);
    }

    // Declaration order matters. The queue must exist before the service that is built with it,
    // and destruction runs backwards, so the folder is removed after both are gone.
    QTemporaryDir dir;
    SerialTaskQueue queue;
    ImagePipelineService service{queue};
};

// Sends seven bad files through five operations. Each pair must end in an ImageDecodeException
// that names the very path passed in; an exception of another type escapes the handler and fails
// the test.
TEST_F(ImagePipelineServiceTest, MissingUndecodableOrOversizedImagesFailAsDecodeErrorsAfterTheWorker)
{
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QString garbage = writeBytes(QStringLiteral("garbage.jpg"), QByteArray("not an image at all"));
    // 30000 × 30000 would be 2.7 GB decoded; the header alone must stop it, whatever the
    // format the decoder would find in the content.
    const QString bomb = writeBytes(QStringLiteral("bomb.png"), pngClaiming(30000, 30000));
    // The .jpg names of these two do not match their content, so a check that trusted the
    // extension would not see the real header.
    const QString tiff = writeBytes(QStringLiteral("tiff.jpg"), tiffClaimingGigapixels());
    const QString bmp = writeBytes(QStringLiteral("bmp.jpg"), bmpClaimingGigapixels());
    // A photo whose data ends half way would decode with its lower part grey.
    const QByteArray whole = encoded(noise(320, 240));
    const QString truncated = writeBytes(QStringLiteral("truncated.jpg"), whole.left(whole.size() / 2));
    const QByteArray png = encoded(noise(64, 48), ".png");
    // The last 12 bytes of a PNG are its IEND chunk, so the pixel data is complete here and just
    // the end mark is missing.
    const QString truncatedPng = writeBytes(QStringLiteral("truncated.png"), png.left(png.size() - 12));
    const long memoryBefore = peakMemoryKb();

    // The path is a by-value parameter, so the coroutine frame owns its copy. The closures must
    // outlive their coroutines as well; they stay in this vector while runTask finishes each one.
    const std::vector<std::function<QCoro::Task<void>(QString)>> operations{
        [&](QString path) -> QCoro::Task<void> { co_await service.ingest(path, dir.filePath("originals")); },
        [&](QString path) -> QCoro::Task<void> { co_await service.render(path, PageEdits()); },
        [&](QString path) -> QCoro::Task<void> { co_await service.filterPreviews(path, PageEdits()); },
        [&](QString path) -> QCoro::Task<void> { co_await service.detectCorners(path); },
        [&](QString path) -> QCoro::Task<void> { co_await service.detectGutter(path, PageEdits()); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        for (const QString &path : {missing, garbage, bomb, tiff, bmp, truncated, truncatedPng}) {
            try {
                runTask(operations[i](path));
                ADD_FAILURE() << "operation " << i << " accepted " << path.toStdString();
            } catch (const ImageDecodeException &error) {
                EXPECT_EQ(error.source(), path) << "operation " << i;
            }
        }
    }
    // The bound holds for all 35 runs together, because the peak is read once after the last of
    // them.
    EXPECT_LT(peakMemoryKb() - memoryBefore, kMemoryBoundKb);
    // A failed job does not hold up the queue.
    EXPECT_EQ(runTask(service.render(twoBands(), PageEdits())).width, 200);

    // What the decoder reads whole is still taken: bytes after the end marker, stray bytes
    // before a marker.
    QByteArray trailing = whole;
    trailing.append("after the end");
    QByteArray stray = whole;
    // Bytes 4 and 5 hold the length of the first segment after the start marker, counting from the
    // length field itself. Skipping 2 + 2 + length lands just behind that segment: a length of 16
    // gives offset 20. The casts stop high bytes from turning negative.
    stray.insert(2 + 2 + ((uchar(whole[4]) << 8) | uchar(whole[5])), "\x01\x02\x03", 3);
    for (const QByteArray &bytes : {trailing, stray}) {
        const IngestResult original =
            runTask(service.ingest(writeBytes(QStringLiteral("whole.jpg"), bytes), dir.filePath("originals")));
        EXPECT_EQ(original.width, 320);
    }
}

// Corners far outside the photo must neither allocate gigabytes nor let OpenCV's own error out.
TEST_F(ImagePipelineServiceTest, QuadsFarOutsideThePhotoAreCappedOrFailAsThePipelinesFailure)
{
    const QString photo = write(QStringLiteral("photo.jpg"), noise(1200, 900));
    const long memoryBefore = peakMemoryKb();
    // In fractions of the frame, 30 on each side makes the crop 61 frames wide and high: 73200 ×
    // 54900 pixels, some 12 GB in colour. At 1e300 the coordinates are still finite, but squaring
    // them overflows to infinity.
    for (const double outside : {30.0, 1000.0, 1e300}) {
        SCOPED_TRACE(outside);
        const CropQuad quad(QPointF(-outside, -outside), QPointF(1 + outside, -outside),
                            QPointF(1 + outside, 1 + outside), QPointF(-outside, 1 + outside));
        const PageEdits edits(quad, std::nullopt, CropMode::custom);
        const std::vector<std::function<QCoro::Task<void>()>> operations{
            [&]() -> QCoro::Task<void> {
                // Inside a coroutine EXPECT works but ASSERT does not, since ASSERT expands to a
                // plain return.
                const RenderResult page = co_await service.render(photo, edits);
                EXPECT_LE(std::max(page.width, page.height), ImagePipelineJobs::kLongestSide);
            },
            [&]() -> QCoro::Task<void> { co_await service.filterPreviews(photo, edits); },
            [&]() -> QCoro::Task<void> { co_await service.detectGutter(photo, edits); },
        };
        for (const auto &operation : operations) {
            // Success and a std::runtime_error are both accepted. cv::Exception derives from
            // std::exception directly, so the second handler would not take it; std::bad_alloc
            // matches neither and fails the test.
            try {
                runTask(operation());
            } catch (const cv::Exception &error) {
                ADD_FAILURE() << "OpenCV's error reached the caller: " << error.what();
            } catch (const std::runtime_error &) {
                // the pipeline's own failure
            }
        }
    }
    EXPECT_LT(peakMemoryKb() - memoryBefore, kMemoryBoundKb);

    // The cap keeps the shape: a crop twice as wide as high stays so.
    const CropQuad wide(QPointF(-10, -4.5), QPointF(11, -4.5), QPointF(11, 5.5), QPointF(-10, 5.5));
    // 21 × 1200 by 10 × 900 is 25200 × 9000 pixels, a ratio of 2.8. With the longest side cut to
    // 4000, the height must come to about 1429.
    const RenderResult page = runTask(service.render(photo, PageEdits(wide, std::nullopt, CropMode::custom)));
    EXPECT_EQ(page.width, 4000);
    EXPECT_NEAR(double(page.width) / page.height, 21.0 * 1200 / (10.0 * 900), 0.01);
}

TEST_F(ImagePipelineServiceTest, RenderRotatesThenCropsInTheRotatedImage)
{
    const QString bands = twoBands();
    struct Case
    {
        // 450 loses a full turn and acts as 90. -90 acts as 270 and brings the red top to the
        // left, so its top-left stays red although the size is swapped.
        int rotation;
        cv::Size size;
        cv::Scalar topLeft;
    };
    // Turned clockwise the blue bottom comes to the left; anything but a quarter turn is none.
    const std::vector<Case> cases{{0, {200, 100}, red},    {90, {100, 200}, blue}, {450, {100, 200}, blue},
                                  {180, {200, 100}, blue}, {-90, {100, 200}, red}, {45, {200, 100}, red}};
    for (const Case &c : cases) {
        const RenderResult result =
            runTask(service.render(bands, PageEdits(std::nullopt, std::nullopt, CropMode::full, c.rotation)));
        const cv::Mat page = decoded(result.jpeg);
        EXPECT_EQ(page.size(), c.size) << c.rotation;
        // The size reported beside the JPEG must agree with the one decoded from it.
        EXPECT_EQ(cv::Size(result.width, result.height), c.size) << c.rotation;
        expectColour(meanOf(page, {5, 5, 20, 20}), c.topLeft, "top-left after rotation");
    }

    // The left half of the turned page is the original's blue bottom: the crop applies after
    // the rotation.
    const CropQuad leftHalf(QPointF(0, 0), QPointF(0.5, 0), QPointF(0.5, 1), QPointF(0, 1));
    const cv::Mat cropped =
        decoded(runTask(service.render(bands, PageEdits(leftHalf, std::nullopt, CropMode::custom, 90))).jpeg);
    // The turned page is 100 × 200, so its left half is 50 × 200. Cropping before turning would
    // have given 100 × 100 with both colours in it.
    EXPECT_EQ(cropped.size(), cv::Size(50, 200));
    expectColour(meanOf(cropped, {5, 5, 40, 190}), blue, "cropped half");
}

TEST_F(ImagePipelineServiceTest, RenderWarpsAKnownQuadrilateralToItsOutputSize)
{
    cv::Mat photo(300, 400, CV_8UC3, cv::Scalar::all(0));
    const std::vector<cv::Point> sheet{{100, 60}, {300, 60}, {300, 240}, {100, 240}};
    cv::fillConvexPoly(photo, sheet, white);
    const QString path = write(QStringLiteral("sheet.png"), photo);

    // The sheet's corners as fractions of 400 × 300: 100/400 = 0.25, 300/400 = 0.75, 60/300 = 0.2
    // and 240/300 = 0.8. The corners run clockwise from the top left, and the page must come out
    // at 200 × 180.
    const CropQuad quad(QPointF(0.25, 0.2), QPointF(0.75, 0.2), QPointF(0.75, 0.8), QPointF(0.25, 0.8));
    const RenderResult result = runTask(service.render(path, PageEdits(quad, std::nullopt, CropMode::custom)));
    const cv::Mat page = decoded(result.jpeg);
    EXPECT_EQ(page.size(), cv::Size(200, 180));
    // Three pixels are left out on each side, where interpolation may mix in the black
    // surroundings. One channel is enough for a picture of black and white.
    EXPECT_GT(cv::mean(page(cv::Rect(3, 3, 194, 174)))[0], 245) << "only the sheet is left";

    // Full mode, or a quadrilateral covering the frame, does not warp.
    for (const PageEdits &edits :
         {PageEdits(quad, std::nullopt, CropMode::full), PageEdits(CropQuad::full(), std::nullopt, CropMode::custom)}) {
        const RenderResult whole = runTask(service.render(path, edits));
        EXPECT_EQ(cv::Size(whole.width, whole.height), cv::Size(400, 300));
    }
}

TEST_F(ImagePipelineServiceTest, AdjustmentSaturatesSoBlackStaysBlack)
{
    // Contrast 50, brightness -50: alpha 1.5, beta -191.5.
    cv::Mat values(1, 4, CV_8UC3);
    // With these settings 0 gives -191.5 and 127 gives 190.5 - 191.5 = -1, both clipped to 0,
    // while 201 gives 301.5 - 191.5 = 110 and 255 gives 382.5 - 191.5 = 191.
    values.at<cv::Vec3b>(0, 0) = cv::Vec3b(0, 0, 0);
    values.at<cv::Vec3b>(0, 1) = cv::Vec3b(127, 127, 127);
    values.at<cv::Vec3b>(0, 2) = cv::Vec3b(201, 201, 201);
    values.at<cv::Vec3b>(0, 3) = cv::Vec3b(255, 255, 255);
    cv::Mat adjusted = values.clone();
    ImagePipelineJobs::adjustInPlace(adjusted, -50, 50);
    EXPECT_EQ(adjusted.at<cv::Vec3b>(0, 0), cv::Vec3b(0, 0, 0)) << "an absolute value would give 192";
    EXPECT_EQ(adjusted.at<cv::Vec3b>(0, 1), cv::Vec3b(0, 0, 0));
    EXPECT_EQ(adjusted.at<cv::Vec3b>(0, 2), cv::Vec3b(110, 110, 110));
    EXPECT_EQ(adjusted.at<cv::Vec3b>(0, 3), cv::Vec3b(191, 191, 191));

    // Brightness alone, and both at 0 leaving the pixels alone.
    cv::Mat brighter = values.clone();
    ImagePipelineJobs::adjustInPlace(brighter, 50, 0);
    EXPECT_EQ(brighter.at<cv::Vec3b>(0, 0), cv::Vec3b(128, 128, 128));
    EXPECT_EQ(brighter.at<cv::Vec3b>(0, 3), cv::Vec3b(255, 255, 255));
    cv::Mat same = values.clone();
    ImagePipelineJobs::adjustInPlace(same, 0, 0);
    // NORM_INF is the largest difference in a single channel, so 0 means the pixels are identical.
    EXPECT_EQ(cv::norm(same, values, cv::NORM_INF), 0);

    // In the render the adjustment follows the filter: lighten lifts black to 10, which the
    // adjustment then takes back to 0 (the other way round would leave 10).
    const QString black = write(QStringLiteral("black.png"), cv::Mat(64, 64, CV_8UC3, cv::Scalar::all(0)));
    const PageEdits edits =
        PageEdits().copyWith({.filter = ImageFilter::lighten, .brightness = -50, .contrast = 50, .quality = 100});
    const cv::Mat page = decoded(runTask(service.render(black, edits)).jpeg);
    // With one argument the norm is the brightest channel value on the page. Up to 2 is allowed
    // for JPEG rounding, well short of the 10 that the wrong order would leave.
    EXPECT_LE(cv::norm(page, cv::NORM_INF), 2);
}

TEST_F(ImagePipelineServiceTest, RenderAppliesTheFilterAndLimitsPageAndThumbnail)
{
    cv::Mat colourful(1000, 5000, CV_8UC3, green);
    colourful.colRange(0, 2500).setTo(red);
    const QString large = write(QStringLiteral("large.png"), colourful);

    const RenderResult full = runTask(service.render(large, PageEdits().copyWith({.filter = ImageFilter::grayscale})));
    // 5000 × 1000 scaled by 0.8. The thumbnail below keeps the same shape: 800 × 300 / 4000 = 60.
    EXPECT_EQ(cv::Size(full.width, full.height), cv::Size(4000, 800));
    const cv::Mat page = decoded(full.jpeg);
    EXPECT_EQ(page.size(), cv::Size(4000, 800));
    const cv::Scalar left = meanOf(page, {100, 100, 500, 500});
    // Unfiltered red would have 0 in the blue channel and about 255 in the red one.
    EXPECT_NEAR(left[0], left[2], 3) << "grey, not red";
    EXPECT_EQ(decoded(full.thumbnail).size(), cv::Size(300, 60));

    // The third argument lowers the limit for the longest side: 1000 × 1600 / 5000 = 320.
    const RenderResult preview = runTask(service.render(large, PageEdits(), 1600));
    EXPECT_EQ(cv::Size(preview.width, preview.height), cv::Size(1600, 320));

    // A page no larger than 300 px is its own thumbnail.
    const RenderResult small = runTask(service.render(twoBands(), PageEdits()));
    EXPECT_EQ(decoded(small.thumbnail).size(), cv::Size(200, 100));
}

TEST_F(ImagePipelineServiceTest, FilterPreviewsAreSixSmallImagesUnderThePagesGeometry)
{
    cv::Mat photo(500, 1000, CV_8UC3, cv::Scalar(200, 210, 220));
    const QString path = write(QStringLiteral("photo.png"), photo);
    // The turn makes the page 500 × 1000, and a longest side of 200 gives 100 × 200. The filter in
    // the edits must not narrow the result: a preview is expected for every filter, in the order
    // of kImageFilters.
    const auto previews = runTask(
        service.filterPreviews(path, PageEdits().copyWith({.rotation = 90, .filter = ImageFilter::blackWhite})));
    ASSERT_EQ(previews.keys(), QList<ImageFilter>(kImageFilters.begin(), kImageFilters.end()));
    for (const QByteArray &jpeg : previews)
        EXPECT_EQ(decoded(jpeg).size(), cv::Size(100, 200));

    // A large JPEG turned by its EXIF orientation keeps it when decoded at a reduced scale.
    const QString turned =
        writeBytes(QStringLiteral("turned.jpg"), jpegTurnedByExif(cv::Mat(1700, 3400, CV_8UC3, red)));
    // Stored as 3400 × 1700, shown as 1700 × 3400. Had the orientation been lost, the previews
    // would be 200 × 100.
    for (const QByteArray &jpeg : runTask(service.filterPreviews(turned, PageEdits())))
        EXPECT_EQ(decoded(jpeg).size(), cv::Size(100, 200));

    const auto small = runTask(service.filterPreviews(twoBands(), PageEdits()));
    EXPECT_EQ(decoded(small.value(ImageFilter::original)).size(), cv::Size(200, 100));
}

TEST_F(ImagePipelineServiceTest, StackingJoinsTopToBottomAtTheSmallestWidth)
{
    const QByteArray wide = encoded(cv::Mat(600, 1000, CV_8UC3, red));
    const QByteArray tall = encoded(cv::Mat(800, 500, CV_8UC3, blue));
    const cv::Mat stacked = decoded(runTask(service.stackVertically({wide, tall})));
    // The smallest width is 500. The first image shrinks to 500 × 300 and the second keeps its 800
    // rows, 1100 in all. The regions below stay clear of the seam at row 300.
    EXPECT_EQ(stacked.size(), cv::Size(500, 1100));
    expectColour(meanOf(stacked, {10, 10, 480, 280}), red, "first image on top, scaled to 500 × 300");
    expectColour(meanOf(stacked, {10, 320, 480, 770}), blue, "second below");

    EXPECT_EQ(decoded(runTask(service.stackVertically({tall}))).size(), cv::Size(500, 800));

    try {
        runTask(service.stackVertically({}));
        ADD_FAILURE() << "an empty list was stacked";
    } catch (const ArgumentError &error) {
        EXPECT_EQ(error.name(), QStringLiteral("jpegs"));
        EXPECT_EQ(error.message(), QStringLiteral("Nenhuma imagem para empilhar."));
    }
    // The bad entry stands between two good ones, so the error must give its position, counted
    // from 1, and not just say that something failed.
    for (const QByteArray &bad : {QByteArray("broken"), QByteArray(), pngClaiming(30000, 30000)}) {
        try {
            runTask(service.stackVertically({wide, bad, tall}));
            ADD_FAILURE() << "a bad entry was stacked";
        } catch (const ImageDecodeException &error) {
            EXPECT_EQ(error.source(), QStringLiteral("imagem 2"));
        }
    }
}

TEST_F(ImagePipelineServiceTest, IngestWritesALimitedJpegOriginalIntoANewFolder)
{
    // Neither draft nor originals exists yet, so ingest has to create both levels.
    const QString outputDir = dir.filePath(QStringLiteral("draft/originals"));
    const QString source = write(QStringLiteral("scan.png"), cv::Mat(2500, 5000, CV_8UC3, cv::Scalar(10, 120, 230)));

    // The same source goes in twice, so the second file must get a name of its own instead of
    // replacing the first.
    const IngestResult first = runTask(service.ingest(source, outputDir));
    const IngestResult second = runTask(service.ingest(source, outputDir));
    for (const IngestResult &result : {first, second}) {
        const QFileInfo info(result.path);
        EXPECT_EQ(info.absolutePath(), QDir(outputDir).absolutePath());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^orig_[0-9]{16,}\\.jpg$")).match(info.fileName()).hasMatch())
            << info.fileName().toStdString();
        QFile file(result.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(3) == QByteArray("\xFF\xD8\xFF", 3)) << "a JPEG, whatever the source";
        EXPECT_EQ(result.width, 4000);
        EXPECT_EQ(result.height, 2000);
        EXPECT_EQ(cv::imread(QFile::encodeName(result.path).toStdString()).size(), cv::Size(4000, 2000));
        // The word struct is needed because a function named stat shares the name.
        struct stat status
        { };
        ASSERT_EQ(::stat(QFile::encodeName(result.path).constData(), &status), 0);
        // The mask drops the file type and keeps the permission bits along with setuid, setgid and
        // sticky, so none of those may be set either.
        EXPECT_EQ(status.st_mode & 07777, 0600u) << "a photo of someone's papers, readable by its user only";
    }
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(QDir(outputDir).entryList(QDir::Files).size(), 2) << "no temporary file left behind";

    // The EXIF orientation is applied on reading.
    const QString turned = writeBytes(QStringLiteral("turned.jpg"), jpegTurnedByExif(cv::Mat(100, 200, CV_8UC3, red)));
    // Comes after the folder count above, because it adds a third file.
    const IngestResult upright = runTask(service.ingest(turned, outputDir));
    EXPECT_EQ(cv::Size(upright.width, upright.height), cv::Size(100, 200));
}

TEST_F(ImagePipelineServiceTest, IngestReportsAFolderThatCannotBeMade)
{
    // A regular file stands where the parent folder would have to be, so the directory cannot be
    // created. The picture itself is good, which leaves the folder as the reason to fail.
    const QString file = writeBytes(QStringLiteral("a-file"), QByteArray("x"));
    EXPECT_THROW(runTask(service.ingest(twoBands(), file + QStringLiteral("/originals"))), FileSystemException);
}

TEST_F(ImagePipelineServiceTest, CornersAndGutterOfSimplePages)
{
    cv::Mat photo(600, 800, CV_8UC3, cv::Scalar(60, 70, 80));
    const std::vector<cv::Point> sheet{{130, 70}, {690, 110}, {720, 545}, {85, 500}};
    cv::fillConvexPoly(photo, sheet, cv::Scalar(215, 220, 225), cv::LINE_AA);
    // Also as a large JPEG, which is decoded at a reduced scale.
    cv::Mat large;
    // Both axes grow by 4, so the corners keep their fractions and one set of expectations serves
    // both files.
    cv::resize(photo, large, cv::Size(3200, 2400), 0, 0, cv::INTER_LINEAR);
    for (const QString &path : {write(QStringLiteral("sheet.png"), photo), write(QStringLiteral("sheet.jpg"), large)}) {
        const auto quad = runTask(service.detectCorners(path));
        ASSERT_TRUE(quad.has_value()) << path.toStdString();
        // 0.01 of the frame is 8 pixels across and 6 down in the small photo.
        EXPECT_NEAR(quad->topLeft().x(), 130.0 / 800, 0.01);
        EXPECT_NEAR(quad->bottomRight().y(), 545.0 / 600, 0.01);
    }

    const QString blank = write(QStringLiteral("blank.png"), cv::Mat(600, 800, CV_8UC3, cv::Scalar::all(200)));
    EXPECT_FALSE(runTask(service.detectCorners(blank)).has_value());
    // With no fold to find, the answer is exactly the middle of the page.
    EXPECT_EQ(runTask(service.detectGutter(blank, PageEdits())), 0.5);
}

// Needs no fixture, since encodeJpg and sharedFullSizeQueue are static. A cv::Exception would pass
// the handler by and fail the test, so the service's own message has to arrive.
TEST(ImagePipelineService, EncodingRefusedIsAGenericFailure)
{
    try {
        ImagePipelineService::encodeJpg(cv::Mat(), 90);
        ADD_FAILURE() << "an empty image was encoded";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Falha ao codificar JPEG");
    }
    // Both calls must return the same object, otherwise callers would not share one queue.
    EXPECT_EQ(&ImagePipelineService::sharedFullSizeQueue(), &ImagePipelineService::sharedFullSizeQueue());
}

} // namespace
} // namespace paginor
