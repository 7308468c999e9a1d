/*
 * Exercises a method channel in both directions within one process: the same MethodChannel
 * registers the handler and invokes the method. A call is encoded to bytes, passed by the
 * ChannelMessenger to the handler, and the reply bytes are decoded into a value or an exception.
 * Some tests talk to the messenger directly to see raw bytes or to inject broken ones. The
 * handlers capture locals by reference, which holds because runTask finishes the call before the
 * test returns.
 */
#include "platform/channels/channel_exception.h"
#include "platform/channels/channel_not_implemented_exception.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/standard_method_codec.h"

#include "support/task_runner.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <optional>

namespace paginor {
namespace {

using test::runTask;

// Each test has its own messenger, so nothing leaks into the process-wide one.
class MethodChannelTest : public testing::Test
{
protected:
    // Declared before channel because members are built in order and the channel is constructed
    // with it.
    ChannelMessenger messenger;
    MethodChannel channel{"test/channel", messenger};
};

TEST_F(MethodChannelTest, HandlerSeesTheDecodedCallAndTheCallerItsValue)
{
    std::optional<MethodCall> seen;
    channel.setMethodCallHandler([&](const MethodCall &call, MethodResult result) {
        seen = call;
        // Echoing the arguments inside a list lets one reply prove that both the call and the
        // answer survive encoding.
        result.success(ChannelValue::List{call.arguments, 2.0});
    });
    // The length is given explicitly because the bytes start with a zero, which would otherwise
    // end the literal. The integer key with a null value checks that maps are not limited to text
    // keys.
    const ChannelValue arguments = ChannelValue::Map{{"image", QByteArray("\0\1", 2)}, {3, {}}};
    const ChannelValue answer = runTask(channel.invokeMethod("recognize", arguments));

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "recognize");
    EXPECT_TRUE(seen->arguments == arguments);
    EXPECT_TRUE(answer == (ChannelValue::List{arguments, 2.0}));
}

TEST_F(MethodChannelTest, ErrorAndNotImplementedRepliesThrowTheirTypes)
{
    channel.setMethodCallHandler([](const MethodCall &call, MethodResult result) {
        if (call.method == "fail")
            result.error("decode", {}, ChannelValue::List{1});
        else
            result.notImplemented();
    });
    try {
        runTask(channel.invokeMethod("fail"));
        FAIL() << "no error";
    } catch (const ChannelException &error) {
        EXPECT_EQ(error.code(), "decode");
        // The handler passed a null message, and it must arrive as null, not as empty text.
        EXPECT_TRUE(error.message().isNull());
        EXPECT_TRUE(error.details() == ChannelValue::List{1});
    }
    try {
        runTask(channel.invokeMethod("other"));
        FAIL() << "no error";
    } catch (const ChannelNotImplementedException &error) {
        // Here a handler ran and declined the method; after the handler is removed below, the same
        // exception type reports noHandler as true.
        EXPECT_FALSE(error.noHandler());
        EXPECT_EQ(error.method(), "other");
    }

    channel.setMethodCallHandler({});
    try {
        runTask(channel.invokeMethod("fail"));
        FAIL() << "no error";
    } catch (const ChannelNotImplementedException &error) {
        EXPECT_TRUE(error.noHandler());
        EXPECT_EQ(error.channel(), "test/channel");
    }
}

TEST_F(MethodChannelTest, LateRepliesFromWorkersArriveOnTheMainThread)
{
    QThread *replyThread = nullptr;
    channel.setMethodCallHandler([](const MethodCall &, MethodResult result) {
        // Answered twice from a worker: the first answer counts.
        (void)QtConcurrent::run([result] {
            result.success("first");
            result.success("second");
        });
    });
    // Relays the bytes of a call on test/raw to test/channel, so the reply callback in between can
    // record the thread it runs on before passing the answer back.
    messenger.setMessageHandler("test/raw", [&](const QByteArray &message, ChannelMessenger::Reply reply) {
        messenger.send("test/channel", message, [&, reply](const QByteArray &bytes) {
            replyThread = QThread::currentThread();
            reply(bytes);
        });
    });
    const ChannelValue answer = runTask(MethodChannel("test/raw", messenger).invokeMethod("go"));
    EXPECT_TRUE(answer == "first");
    EXPECT_EQ(replyThread, QCoreApplication::instance()->thread());
}

TEST_F(MethodChannelTest, ADroppedCallIsAnsweredNoReply)
{
    // Letting the last copy of the result go without an answer produces an error reply, so the
    // caller does not wait forever.
    channel.setMethodCallHandler([](const MethodCall &, MethodResult) {});
    try {
        runTask(channel.invokeMethod("go"));
        FAIL() << "no error";
    } catch (const ChannelException &error) {
        EXPECT_EQ(error.code(), "no_reply");
    }
}

TEST_F(MethodChannelTest, MalformedMessagesGetAnErrorNeverACrash)
{
    bool handlerCalled = false;
    channel.setMethodCallHandler([&](const MethodCall &, MethodResult result) {
        handlerCalled = true;
        result.success();
    });
    // An empty message, an unknown type byte, a text claiming five bytes but holding one, and a
    // call whose method name is the integer 1.
    for (const QByteArray &garbage : {QByteArray(), QByteArray::fromHex("63"), QByteArray::fromHex("070561"),
                                      QByteArray::fromHex("030100000000")}) {
        std::optional<MethodReply> reply;
        messenger.send("test/channel", garbage,
                       [&](const QByteArray &bytes) { reply = StandardMethodCodec::decodeReply(bytes); });
        // No event loop runs between send and this check, so the error must have been delivered
        // before send returned.
        ASSERT_TRUE(reply) << garbage.toHex().constData();
        EXPECT_EQ(reply->kind, MethodReply::Kind::Error);
        EXPECT_EQ(reply->errorCode, "malformed");
    }
    EXPECT_FALSE(handlerCalled);

    // And a reply the caller cannot read.
    messenger.setMessageHandler("test/garbled", [](const QByteArray &, ChannelMessenger::Reply reply) {
        // Replies on a later turn of the event loop. The first byte, 00, announces success, but 63
        // is not a known value type, so decoding fails on the caller's side.
        QTimer::singleShot(0, [reply] { reply(QByteArray::fromHex("0063")); });
    });
    try {
        runTask(MethodChannel("test/garbled", messenger).invokeMethod("go"));
        FAIL() << "no error";
    } catch (const ChannelException &error) {
        EXPECT_EQ(error.code(), "malformed");
    }
}

} // namespace
} // namespace paginor
