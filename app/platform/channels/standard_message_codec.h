#pragma once

#include "platform/channels/channel_value.h"

#include <QByteArray>

namespace paginor {

// The standard binary encoding of channel values: a type byte, then the payload, little
// endian; sizes take one byte below 254, else a marker and two or four bytes; 64-bit floats
// are aligned to 8 bytes from the start of the message. Integers that fit travel as int32.
// Decoding throws MalformedMessageException and never trusts a length it has not checked.
class StandardMessageCodec
{
public:
    static QByteArray encode(const ChannelValue &value);
    // The value held by exactly the whole message.
    static ChannelValue decode(const QByteArray &message);

    // For envelopes holding several values in one message.
    static void append(QByteArray &message, const ChannelValue &value);
    // Reads the value at position and moves position past it.
    static ChannelValue readAt(const QByteArray &message, qsizetype &position);
};

} // namespace paginor
