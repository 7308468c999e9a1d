/*
 * Turns channel values into bytes and back by walking the value tree recursively. Writer appends
 * to a caller's buffer and Reader advances a caller's position, which lets several values follow
 * one another in a single message. Both measure alignment from the first byte of that buffer, so
 * the two must pad at the same points or every later byte is misread. Reader passes all its reads
 * through one bounds check, and throws on the first thing that does not fit.
 */
#include "platform/channels/standard_message_codec.h"

#include "platform/channels/malformed_message_exception.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace paginor {

namespace {

// These numbers are the wire format: Writer emits them and Reader switches on them, so changing
// one breaks the exchange with any peer that keeps the old value.
enum Type : quint8 {
    Null = 0,
    True = 1,
    False = 2,
    Int32 = 3,
    Int64 = 4,
    Float64 = 6,
    String = 7,
    Bytes = 8,
    List = 12,
    Map = 13,
};

// Deeper nesting than any real message, shallow enough for the stack.
constexpr int kMaxDepth = 256;

// Holds a reference to the buffer, which must start at the message's first byte for the padding to
// come out right.
class Writer
{
public:
    explicit Writer(QByteArray &bytes)
        : bytes_(bytes)
    { }

    void byte(quint8 value) { bytes_.append(char(value)); }

    void raw(const void *data, qsizetype size) { bytes_.append(static_cast<const char *>(data), size); }

    template<typename T>
    void little(T value)
    {
        const T encoded = qToLittleEndian(value);
        raw(&encoded, sizeof encoded);
    }

    // Examples: 253 is the single byte 253; 254 becomes 254, 254, 0; 70000 becomes 255 and then
    // 0x70, 0x11, 0x01, 0x00.
    void size(qsizetype value)
    {
        if (value < 254) {
            byte(quint8(value));
        } else if (value <= 0xffff) {
            byte(254);
            little(quint16(value));
        } else {
            byte(255);
            little(quint32(value));
        }
    }

    // Pads with zeros up to the next multiple: a float at the start of a message has its type byte
    // at 0, seven zeros, and its payload at 8.
    void align(int boundary)
    {
        while (bytes_.size() % boundary != 0)
            byte(0);
    }

    void value(const ChannelValue &value)
    {
        switch (value.kind()) {
        case ChannelValue::Kind::Null:
            byte(Null);
            break;
        case ChannelValue::Kind::Bool:
            byte(value.toBool() ? True : False);
            break;
        case ChannelValue::Kind::Int: {
            const std::int64_t number = value.toInt();
            // 2147483647 still travels as Int32, while 2147483648 needs Int64. Both kinds decode
            // to the same integer value.
            if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
                byte(Int32);
                little(qint32(number));
            } else {
                byte(Int64);
                little(qint64(number));
            }
            break;
        }
        case ChannelValue::Kind::Float: {
            // The type byte goes before the padding, because the reader learns only from the type
            // that it has padding to skip.
            byte(Float64);
            align(8);
            const double number = value.toFloat();
            quint64 bits;
            // Copies the bit pattern into an integer, so the byte order is changed on an integer
            // and not on a double.
            std::memcpy(&bits, &number, sizeof bits);
            little(bits);
            break;
        }
        case ChannelValue::Kind::String: {
            // The size counts UTF-8 bytes, not characters, so the text is converted before its
            // size is written.
            const QByteArray utf8 = value.toString().toUtf8();
            byte(String);
            size(utf8.size());
            raw(utf8.constData(), utf8.size());
            break;
        }
        case ChannelValue::Kind::Bytes: {
            const QByteArray bytes = value.toBytes();
            byte(Bytes);
            size(bytes.size());
            raw(bytes.constData(), bytes.size());
            break;
        }
        case ChannelValue::Kind::List:
            byte(List);
            size(qsizetype(value.toList().size()));
            for (const ChannelValue &element : value.toList())
                this->value(element);
            break;
        case ChannelValue::Kind::Map:
            byte(Map);
            size(qsizetype(value.toMap().size()));
            // Entries go out in stored order, so two maps that compare equal may still encode to
            // different bytes.
            for (const auto &[key, entry] : value.toMap()) {
                this->value(key);
                this->value(entry);
            }
            break;
        }
    }

private:
    QByteArray &bytes_;
};

// Reads from the caller's bytes at the caller's position. The position moves with each read and is
// not restored when a later read throws.
class Reader
{
public:
    Reader(const QByteArray &bytes, qsizetype &position)
        : bytes_(bytes)
        , position_(position)
    { }

    qsizetype left() const { return bytes_.size() - position_; }

    // The count is compared with what is left, rather than added to the position first, so a huge
    // count cannot overflow. The returned pointer lies inside the message and is valid only as
    // long as those bytes are.
    const char *take(qsizetype count)
    {
        if (count < 0 || count > left())
            throw MalformedMessageException("message truncated");
        const char *data = bytes_.constData() + position_;
        position_ += count;
        return data;
    }

    quint8 byte() { return quint8(*take(1)); }

    template<typename T>
    T little()
    {
        // Copied rather than read through a cast pointer, since the bytes may sit at an address
        // that does not suit T.
        T value;
        std::memcpy(&value, take(sizeof value), sizeof value);
        return qFromLittleEndian(value);
    }

    qsizetype size()
    {
        const quint8 first = byte();
        if (first < 254)
            return first;
        if (first == 254)
            return little<quint16>();
        return qsizetype(little<quint32>());
    }

    // With boundary 8, position 3 skips 5 bytes; position 8 skips none, thanks to the outer
    // remainder. The skipped bytes are not inspected.
    void align(int boundary)
    {
        const qsizetype padding = (boundary - position_ % boundary) % boundary;
        take(padding);
    }

    // Every element takes at least one byte, so a count beyond what is left is a lie.
    qsizetype count()
    {
        // Checked before the caller reserves memory, so a short message cannot ask for billions of
        // elements. A map entry takes at least two bytes, so a map count may pass here and still
        // run out in take.
        const qsizetype n = size();
        if (n > left())
            throw MalformedMessageException("message truncated");
        return n;
    }

    ChannelValue value(int depth)
    {
        const quint8 type = byte();
        switch (type) {
        case Null:
            return {};
        case True:
            return true;
        case False:
            return false;
        case Int32:
            return int(little<qint32>());
        case Int64:
            return std::int64_t(little<qint64>());
        case Float64: {
            align(8);
            const quint64 bits = little<quint64>();
            double number;
            std::memcpy(&number, &bits, sizeof number);
            return number;
        }
        case String: {
            const qsizetype length = size();
            return QString::fromUtf8(take(length), length);
        }
        case Bytes: {
            const qsizetype length = size();
            return QByteArray(take(length), length);
        }
        case List:
        case Map: {
            // The outermost container has depth 0, so 256 containers may be nested and the next
            // one throws. Scalars inside the deepest container are still read.
            if (depth >= kMaxDepth)
                throw MalformedMessageException("message nested too deeply");
            const qsizetype n = count();
            if (type == List) {
                ChannelValue::List list;
                list.reserve(std::size_t(n));
                for (qsizetype i = 0; i < n; ++i)
                    list.push_back(value(depth + 1));
                return list;
            }
            ChannelValue::Map map;
            map.reserve(std::size_t(n));
            for (qsizetype i = 0; i < n; ++i) {
                // The key is read in a statement of its own, because C++ does not fix the order in
                // which function arguments are evaluated and the key comes first in the bytes.
                ChannelValue key = value(depth + 1);
                map.emplace_back(std::move(key), value(depth + 1));
            }
            return map;
        }
        default:
            throw MalformedMessageException("unknown type byte " + std::to_string(type));
        }
    }

private:
    const QByteArray &bytes_;
    qsizetype &position_;
};

} // namespace

QByteArray StandardMessageCodec::encode(const ChannelValue &value)
{
    QByteArray message;
    append(message, value);
    return message;
}

ChannelValue StandardMessageCodec::decode(const QByteArray &message)
{
    qsizetype position = 0;
    ChannelValue value = readAt(message, position);
    // readAt stops after one value, so anything left over shows only in the position.
    if (position != message.size())
        throw MalformedMessageException("trailing bytes after the value");
    return value;
}

// Bytes already in the message count towards alignment: after a one-byte envelope, a float has its
// type at 1, six zeros, and its payload at 8.
void StandardMessageCodec::append(QByteArray &message, const ChannelValue &value)
{
    Writer(message).value(value);
}

ChannelValue StandardMessageCodec::readAt(const QByteArray &message, qsizetype &position)
{
    return Reader(message, position).value(0);
}

} // namespace paginor
