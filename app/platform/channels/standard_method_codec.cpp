/*
 * Wraps channel values in the envelopes of calls and replies. A call is the method name followed
 * by the arguments, with no leading byte. A reply begins with a byte telling success from error,
 * and an empty message stands for "not implemented". Each decoder passes one running position
 * through its reads, in the order the encoder wrote them, and then requires that the message is
 * used up.
 */
#include "platform/channels/standard_method_codec.h"

#include "platform/channels/malformed_message_exception.h"
#include "platform/channels/standard_message_codec.h"

namespace paginor {

namespace {

// First byte of a non-empty reply; decodeReply rejects every other value.
constexpr char kSuccess = 0;
constexpr char kError = 1;

void expectEnd(const QByteArray &message, qsizetype position)
{
    if (position != message.size())
        throw MalformedMessageException("trailing bytes after the envelope");
}

} // namespace

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call)
{
    QByteArray message;
    // Both values go into the same buffer, not encoded apart and joined, since float padding
    // depends on the offset in the whole message.
    StandardMessageCodec::append(message, call.method);
    StandardMessageCodec::append(message, call.arguments);
    return message;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray &message)
{
    qsizetype position = 0;
    const ChannelValue method = StandardMessageCodec::readAt(message, position);
    if (!method.isString())
        throw MalformedMessageException("method name is not a string");
    // Arguments are required on the wire: a call without any carries an explicit null, and a
    // message ending after the name throws as truncated.
    ChannelValue arguments = StandardMessageCodec::readAt(message, position);
    expectEnd(message, position);
    return {method.toString(), std::move(arguments)};
}

QByteArray StandardMethodCodec::encodeReply(const MethodReply &reply)
{
    QByteArray message;
    switch (reply.kind) {
    // Leaves the message empty. Success without a value stays distinct from this, as it is two
    // bytes: the envelope 0 and the null type 0.
    case MethodReply::Kind::NotImplemented:
        break;
    case MethodReply::Kind::Success:
        message.append(kSuccess);
        StandardMessageCodec::append(message, reply.value);
        break;
    case MethodReply::Kind::Error:
        message.append(kError);
        StandardMessageCodec::append(message, reply.errorCode);
        // Only a string or nothing is a message.
        StandardMessageCodec::append(message, reply.errorMessage.isString() ? reply.errorMessage : ChannelValue());
        // Written even when null, because decodeReply reads all three values of an error.
        StandardMessageCodec::append(message, reply.errorDetails);
        break;
    }
    return message;
}

MethodReply StandardMethodCodec::decodeReply(const QByteArray &message)
{
    if (message.isEmpty())
        return MethodReply::notImplemented();
    // Skips the envelope byte but stays an offset into the whole message, which keeps the
    // alignment in step with the encoder.
    qsizetype position = 1;
    if (message.at(0) == kSuccess) {
        ChannelValue value = StandardMessageCodec::readAt(message, position);
        expectEnd(message, position);
        return MethodReply::success(std::move(value));
    }
    if (message.at(0) != kError)
        throw MalformedMessageException("unknown reply envelope");
    const ChannelValue code = StandardMessageCodec::readAt(message, position);
    if (!code.isString())
        throw MalformedMessageException("error code is not a string");
    ChannelValue text = StandardMessageCodec::readAt(message, position);
    // Stricter than the encoder, which replaces a message of another kind with null; here such a
    // message makes the whole reply malformed.
    if (!text.isNull() && !text.isString())
        throw MalformedMessageException("error message is neither a string nor null");
    ChannelValue details = StandardMessageCodec::readAt(message, position);
    expectEnd(message, position);
    return MethodReply::error(code.toString(), std::move(text), std::move(details));
}

} // namespace paginor
