/*
 * Runs both ends of a method call over the byte messenger. The calling side encodes the call,
 * sends it, suspends on a future and turns the decoded reply into a value or an exception. The
 * handling side wraps the given handler in a function that decodes the call and pairs it with a
 * MethodResult. Whatever that result is answered with comes back as bytes through the reply
 * callback, which completes the future. Only the messenger's address is stored, so it must outlive
 * the channel and its calls.
 */
#include "platform/channels/method_channel.h"

#include "platform/channels/channel_exception.h"
#include "platform/channels/channel_not_implemented_exception.h"
#include "platform/channels/malformed_message_exception.h"
#include "platform/channels/standard_method_codec.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace paginor {

namespace {
const QString kMalformed = QStringLiteral("malformed");
} // namespace

MethodChannel::MethodChannel(QString name, ChannelMessenger &messenger)
    : name_(std::move(name))
    , messenger_(&messenger)
{ }

QCoro::Task<ChannelValue> MethodChannel::invokeMethod(QString method, ChannelValue arguments) const
{
    // Copied before the first suspension: the channel object may be gone by the reply.
    const QString channel = name_;
    const QByteArray message = StandardMethodCodec::encodeMethodCall({method, std::move(arguments)});

    // Shared because std::function needs a copyable callable and QPromise can only be moved. The
    // callback's copy also keeps the promise alive for a late reply.
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    // The handler may reply before send returns; the future then already holds the result when it
    // is awaited, so nothing is lost.
    const bool delivered = messenger_->send(channel, message, [promise](const QByteArray &reply) {
        promise->addResult(reply);
        promise->finish();
    });
    // This has to come before the await: no reply will arrive, and this frame still holds the
    // promise, so the coroutine would stay suspended.
    if (!delivered)
        throw ChannelNotImplementedException(channel, method, true);

    const QByteArray replyBytes = co_await future;

    MethodReply reply;
    try {
        reply = StandardMethodCodec::decodeReply(replyBytes);
    } catch (const MalformedMessageException &error) {
        throw ChannelException(kMalformed, QString::fromStdString(error.what()));
    }
    switch (reply.kind) {
    case MethodReply::Kind::Success:
        co_return std::move(reply.value);
    case MethodReply::Kind::Error:
        throw ChannelException(reply.errorCode, std::move(reply.errorMessage), std::move(reply.errorDetails));
    case MethodReply::Kind::NotImplemented:
        break;
    }
    throw ChannelNotImplementedException(channel, method, false);
}

void MethodChannel::setMethodCallHandler(Handler handler) const
{
    // Wrapping an empty handler would give the messenger a non-empty function, and the channel
    // would still count as handled.
    if (!handler) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
    messenger_->setMessageHandler(
        name_, [handler = std::move(handler)](const QByteArray &message, ChannelMessenger::Reply reply) {
            // Built before decoding, so that a malformed call can be answered too.
            MethodResult result(std::move(reply));
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const MalformedMessageException &error) {
                result.error(kMalformed, QString::fromStdString(error.what()));
                return;
            }
            handler(call, std::move(result));
        });
}

} // namespace paginor
