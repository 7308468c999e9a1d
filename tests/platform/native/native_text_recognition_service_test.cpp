/*
 * Plays the recognition host and its client over one private messenger: the fixture installs a
 * channel handler, the service under test sends an image through it, and the tests compare the
 * call that arrived with the page or failure code that came back. The handler has to be installed
 * before recognize runs, because the reply is made there. The seen member stays empty until a call
 * reaches the recording handler, so it also proves that a failure came before anything was sent.
 */
#include "platform/native/native_text_recognition_service.h"

#include "domain/repositories/text_recognition_exception.h"
#include "platform/channels/channel_names.h"
#include "support/task_runner.h"
#include "support/text_recognition_test_support.h"

#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace paginor {
namespace {

using test::recognitionFailure;
using test::runTask;

QByteArray encodedImage(int width, int height)
{
    const cv::Mat image(height, width, CV_8UC3, cv::Scalar(255, 255, 255));
    std::vector<uchar> buffer;
    cv::imencode(".png", image, buffer);
    // The byte array copies the bytes, so the result outlives the local buffer.
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
}

// A host of our own on a private messenger, so the process-wide one stays untouched.
class NativeTextRecognitionServiceTest : public testing::Test
{
protected:
    void serve(MethodChannel::Handler handler) { channel.setMethodCallHandler(std::move(handler)); }

    // Answers every call with the value and remembers the call.
    void answer(ChannelValue reply)
    {
        // The reply is captured by value because the handler runs after this method has returned.
        serve([this, reply](const MethodCall &call, MethodResult result) {
            seen = call;
            result.success(reply);
        });
    }

    NativeTextRecognitionService service(NativeTextRecognitionService::ImageLimiter limiter = {})
    {
        return NativeTextRecognitionService(std::move(limiter), messenger);
    }

    ChannelMessenger messenger;
    // Declared after the messenger it is built on, so it is also destroyed before it.
    MethodChannel channel{QString::fromLatin1(ChannelNames::textRecognition), messenger};
    std::optional<MethodCall> seen;
};

TEST_F(NativeTextRecognitionServiceTest, SendsTheImageAndReadsTheLinesOfTheReply)
{
    // The lines arrive bottom first (y 0.5, then 0.1) and are expected top first, so the line with
    // confidence 0.9 ends up at index 1. The second line has no confidence and is still accepted.
    answer(ChannelValue::List{
        ChannelValue::Map{
            {"text", "Março de 2024"}, {"x", 0.1}, {"y", 0.5}, {"w", 0.4}, {"h", 0.1}, {"confidence", 0.9}},
        ChannelValue::Map{{"text", "Tesouraria"}, {"x", 0.1}, {"y", 0.1}, {"w", 0.3}, {"h", 0.1}},
    });
    const QByteArray image = encodedImage(3000, 2000);
    auto recognition = service();
    EXPECT_TRUE(recognition.isAvailable());

    const OcrPage page = runTask(recognition.recognize(image));

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "recognize");
    EXPECT_TRUE(seen->arguments == (ChannelValue::Map{{"image", image}})); // fits: the very same bytes
    EXPECT_EQ(page.plainText(), "Tesouraria\nMarço de 2024");
    EXPECT_EQ(page.lines().at(1).confidence, 0.9);
}

TEST_F(NativeTextRecognitionServiceTest, ALargerImageReachesTheHostReduced)
{
    answer({});
    runTask(service().recognize(encodedImage(3001, 1000)));
    ASSERT_TRUE(seen);
    const QByteArray sent = seen->arguments.find("image")->toBytes();
    // The matrix header only borrows the bytes of sent, which must stay alive until the decoding
    // is done.
    const cv::Mat image =
        cv::imdecode(cv::Mat(1, int(sent.size()), CV_8U, const_cast<char *>(sent.constData())), cv::IMREAD_COLOR);
    EXPECT_TRUE(sent.startsWith("\xff\xd8\xff"));
    EXPECT_EQ(image.cols, 3000);
    // Scaling 3001 to 3000 turns the height into 1000 * 3000 / 3001 = 999.67, which is rounded to
    // 1000 rather than cut to 999.
    EXPECT_EQ(image.rows, 1000);
}

TEST_F(NativeTextRecognitionServiceTest, RepliesOfNothingOrAnEmptyListGiveAnEmptyPageAndOthersFail)
{
    struct Case
    {
        const char *name;
        ChannelValue reply;
        QString expected; // empty: an empty page
    };
    const std::vector<Case> cases{
        {"nothing", {}, {}},
        {"empty list", ChannelValue::List{}, {}},
        {"map", ChannelValue::Map{{"text", "x"}}, "failed"},
        {"string", "Tesouraria", "failed"},
    };
    for (const Case &c : cases) {
        answer(c.reply);
        auto recognition = service();
        if (c.expected.isEmpty())
            EXPECT_TRUE(runTask(recognition.recognize(encodedImage(10, 10))).isEmpty()) << c.name;
        else
            EXPECT_EQ(recognitionFailure(recognition.recognize(encodedImage(10, 10))), c.expected) << c.name;
    }
}

TEST_F(NativeTextRecognitionServiceTest, HostErrorsKeepTheirCodeAndAMissingHandlerIsUnavailable)
{
    for (const char *code : {"decode", "failed", "busy"}) {
        serve([code](const MethodCall &, MethodResult result) { result.error(code); });
        EXPECT_EQ(recognitionFailure(service().recognize(encodedImage(10, 10))), code);
    }
    serve([](const MethodCall &, MethodResult result) { result.notImplemented(); });
    EXPECT_EQ(recognitionFailure(service().recognize(encodedImage(10, 10))), "unavailable");
    serve({});
    EXPECT_EQ(recognitionFailure(service().recognize(encodedImage(10, 10))), "unavailable");
}

TEST_F(NativeTextRecognitionServiceTest, LimiterFailuresPassUnchangedAndOthersBecomeFailed)
{
    answer({});
    EXPECT_EQ(recognitionFailure(service().recognize("not an image")), "decode");
    // The co_return that is not reached makes this lambda a coroutine, so the exception is kept in
    // the task and comes out when it is awaited, not at the call.
    const auto throwing = [](QByteArray) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("out of memory");
        co_return {};
    };
    EXPECT_EQ(recognitionFailure(service(throwing).recognize(encodedImage(10, 10))), "failed");
    EXPECT_FALSE(seen);
}

} // namespace
} // namespace paginor
