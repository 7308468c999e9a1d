/*
 * Checks the binary encoding of channel values and, on top of it, that of method calls and
 * replies. Values are encoded and decoded again to show nothing is lost, then compared with fixed
 * bytes so that an encoder and decoder sharing the same mistake are still caught. Broken byte
 * sequences must end in MalformedMessageException. The method codec tests follow the same pattern
 * with whole calls and reply envelopes.
 */
#include "platform/channels/malformed_message_exception.h"
#include "platform/channels/standard_message_codec.h"
#include "platform/channels/standard_method_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace paginor {
namespace {

QByteArray hex(const char *text)
{
    // QByteArray::fromHex turns two digits into one byte. Adjacent literals in the tests are
    // joined by the compiler, so their split only marks the parts of a message.
    return QByteArray::fromHex(text);
}

ChannelValue roundTrip(const ChannelValue &value)
{
    return StandardMessageCodec::decode(StandardMessageCodec::encode(value));
}

TEST(StandardMessageCodec, RoundTripKeepsEveryKindAndValue)
{
    const QByteArray allBytes = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
    // Picks values at the edges of the encoding: one above the 32-bit maximum needs the 64-bit
    // form, and sizes of 300 and 70000 leave the one-byte and two-byte size forms. Empty and null
    // values are included because they carry no payload.
    const ChannelValue values[] = {
        {},
        true,
        false,
        0,
        std::numeric_limits<qint32>::min(),
        std::int64_t{std::numeric_limits<qint32>::max()} + 1,
        std::numeric_limits<std::int64_t>::min(),
        1.0,
        0.0,
        -2.5e-300,
        QString(),
        QStringLiteral("Conceição 🙂"),
        QString(300, QLatin1Char('a')), // two-byte size
        QByteArray(),
        allBytes,
        QByteArray(70000, '\0'), // four-byte size
        ChannelValue::List{},
        ChannelValue::List{1, 1.5, "x", ChannelValue::List{ChannelValue::List{}, QByteArray("\x01", 1)}},
        ChannelValue::Map{},
        // Keys of every kind, and nesting both ways.
        ChannelValue::Map{
            {{}, "null key"},
            {7, "int key"},
            {0.25, "float key"},
            {QByteArray("k"), "bytes key"},
            {ChannelValue::List{1, 2}, ChannelValue::Map{{"inner", ChannelValue::List{true, {}}}}},
        },
    };
    for (const ChannelValue &value : values) {
        const ChannelValue back = roundTrip(value);
        // The kind is compared as well as the value, so a float coming back as an integer is
        // reported directly.
        EXPECT_EQ(back.kind(), value.kind());
        EXPECT_TRUE(back == value) << StandardMessageCodec::encode(value).left(40).toHex().constData();
    }
}

TEST(StandardMessageCodec, WholeFloatsStayFloatsAndBytesStayBytes)
{
    const ChannelValue back = roundTrip(ChannelValue::List{1.0, 0.0, QByteArray("abc"), "abc"});
    const auto &list = back.toList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0].isFloat());
    EXPECT_TRUE(list[1].isFloat());
    EXPECT_TRUE(list[2].isBytes());
    EXPECT_TRUE(list[3].isString());
    // The same three characters as bytes and as text must stay unequal, or a receiver could not
    // tell the two apart.
    EXPECT_FALSE(list[2] == list[3]);
}

TEST(StandardMessageCodec, WritesTheStandardWireFormat)
{
    // Type byte 03, then the number in four bytes with the lowest first; 1 << 32 no longer fits
    // and takes type byte 04 with eight bytes.
    EXPECT_EQ(StandardMessageCodec::encode(1), hex("0301000000"));
    EXPECT_EQ(StandardMessageCodec::encode(std::int64_t{1} << 32), hex("040000000001000000"));
    // A float after three bytes is padded to the next multiple of 8.
    EXPECT_EQ(StandardMessageCodec::encode(ChannelValue::List{1.5}),
              hex("0c0106"
                  "0000000000"
                  "000000000000f83f"));
    // 07 marks text, fe says a two-byte size follows, and 2c 01 read lowest byte first is 0x012c,
    // which is 300.
    EXPECT_EQ(StandardMessageCodec::encode(QString(300, QLatin1Char('a'))).left(4), hex("07fe2c01"));
    // 0d 01 is a map with one entry, 07 01 6b the key "k", and 08 01 02 a byte array holding the
    // single byte 2.
    EXPECT_EQ(StandardMessageCodec::encode(ChannelValue::Map{{"k", QByteArray("\x02", 1)}}), hex("0d0107016b080102"));
}

TEST(StandardMessageCodec, RejectsMalformedMessages)
{
    // Replacing pairs of zero bytes gives 100000 one-element lists, one inside the other. A
    // decoder that recursed without a limit could exhaust the stack here instead of throwing.
    const QByteArray deep = QByteArray(200000, '\0').replace(QByteArray(2, '\0'), hex("0c01"));
    // Several cases declare more than they hold: 07 05 61 promises five bytes of text and has one,
    // and the list count decodes to 0x7fffffff with no elements after it. Such a count must not be
    // trusted for reserving memory. The map case has the key true and then ends.
    const struct
    {
        const char *why;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown type byte", hex("63")},
        {"large-integer type is not supported", hex("0500")},
        {"typed lists other than bytes are not supported", hex("0901000000000000")},
        {"truncated int32", hex("030100")},
        {"truncated int64", hex("0401000000")},
        {"float without its padding and payload", hex("06000000")},
        {"string shorter than its size", hex("070561")},
        {"two-byte size cut short", hex("07fe01")},
        {"four-byte size cut short", hex("08ff0100")},
        {"list count far beyond the message", hex("0cffffffff7f")},
        {"map missing a value", hex("0d0101")},
        {"trailing bytes", hex("0000")},
        {"nesting deeper than any message", deep},
    };
    for (const auto &c : cases)
        EXPECT_THROW(StandardMessageCodec::decode(c.bytes), MalformedMessageException) << c.why;
}

TEST(StandardMethodCodec, CallsAndRepliesRoundTrip)
{
    const MethodCall call{"recognize", ChannelValue::Map{{"image", QByteArray("\xff\xd8", 2)}}};
    EXPECT_EQ(StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call)), call);

    const MethodReply replies[] = {
        MethodReply::success(),        MethodReply::success(ChannelValue::List{1.0}),
        MethodReply::error("decode"),  MethodReply::error("failed", "why", ChannelValue::Map{{1, 2}}),
        MethodReply::notImplemented(),
    };
    for (const MethodReply &reply : replies)
        EXPECT_EQ(StandardMethodCodec::decodeReply(StandardMethodCodec::encodeReply(reply)), reply);
    // Not implemented is the empty reply, which keeps it distinct from a success carrying null,
    // encoded as 00 00.
    EXPECT_TRUE(StandardMethodCodec::encodeReply(MethodReply::notImplemented()).isEmpty());
}

TEST(StandardMethodCodec, RejectsMalformedEnvelopes)
{
    // A call is a text name followed by exactly one arguments value, so even a call without
    // arguments needs a null there.
    const QByteArray calls[] = {
        {},
        hex("0301000000"
            "00"), // method name is an int
        hex("0701"
            "61"), // no arguments
        hex("070161"
            "00"
            "00"), // trailing bytes
    };
    for (const QByteArray &bytes : calls)
        EXPECT_THROW(StandardMethodCodec::decodeMethodCall(bytes), MalformedMessageException)
            << bytes.toHex().constData();

    // Envelope 00 takes one value; 01 takes a text code, a message that is text or null, and
    // details. An empty reply is not listed because it is valid and means not implemented.
    const QByteArray replies[] = {
        hex("02"
            "00"), // unknown envelope
        hex("00"), // success without a value
        hex("00"
            "00"
            "00"), // trailing bytes
        hex("01"
            "0301000000"
            "0000"), // code is an int
        hex("01"
            "070161"
            "0301000000"
            "00"), // message is an int
        hex("01"
            "070161"
            "00"), // no details
    };
    for (const QByteArray &bytes : replies)
        EXPECT_THROW(StandardMethodCodec::decodeReply(bytes), MalformedMessageException) << bytes.toHex().constData();
}

} // namespace
} // namespace paginor
