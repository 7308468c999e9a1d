#pragma once

#include "platform/channels/method_call.h"
#include "platform/channels/method_reply.h"

#include <QByteArray>

namespace paginor {

// The envelopes of the standard method codec.
// A call is the method name (a string value) followed by the arguments value. A reply is
// empty for "not implemented", byte 0 and the value for a success, or byte 1, the code
// (string), the message (string or null) and the details for an error.
// Decoding throws MalformedMessageException for anything else.
class StandardMethodCodec
{
public:
    static QByteArray encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(const QByteArray &message);

    static QByteArray encodeReply(const MethodReply &reply);
    static MethodReply decodeReply(const QByteArray &message);
};

} // namespace paginor
