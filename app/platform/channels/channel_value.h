#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace paginor {

// One value as it crosses a method channel: null, bool, integer, 64-bit float, string,
// byte array, list, or map whose keys may be of any kind. Values are copied, never shared.
class ChannelValue
{
public:
    enum class Kind { Null, Bool, Int, Float, String, Bytes, List, Map };

    using List = std::vector<ChannelValue>;
    // Entries keep the order they were built or decoded in; lookups compare keys by value.
    using Map = std::vector<std::pair<ChannelValue, ChannelValue>>;

    ChannelValue() = default;
    ChannelValue(std::nullptr_t) { }
    ChannelValue(bool value)
        : data_(value)
    { }
    ChannelValue(int value)
        : data_(std::int64_t{value})
    { }
    ChannelValue(std::int64_t value)
        : data_(value)
    { }
    ChannelValue(long long value)
        : data_(std::int64_t(value))
    { }
    ChannelValue(double value)
        : data_(value)
    { }
    ChannelValue(const QString &value)
        : data_(value)
    { }
    ChannelValue(const char *utf8)
        : data_(QString::fromUtf8(utf8))
    { }
    ChannelValue(const QByteArray &bytes)
        : data_(bytes)
    { }
    ChannelValue(List list)
        : data_(std::move(list))
    { }
    ChannelValue(Map map)
        : data_(std::move(map))
    { }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isList() const { return kind() == Kind::List; }
    bool isMap() const { return kind() == Kind::Map; }

    // Each accessor answers the kind's empty value when the value is of another kind.
    bool toBool() const;
    std::int64_t toInt() const;
    double toFloat() const;
    QString toString() const;
    QByteArray toBytes() const;
    const List &toList() const;
    const Map &toMap() const;

    // The value as Qt's variant types (integers as qlonglong); map entries under keys that
    // are not strings are left out, since such a map is read by named keys.
    QVariant toVariant() const;

    // A map whose every key is a string (the shape of method arguments).
    bool isStringKeyedMap() const;
    // The value stored under the key in a map; null when absent or when this is no map.
    const ChannelValue *find(const ChannelValue &key) const;

    // Deep equality; maps compare as sets of entries, whatever their order.
    friend bool operator==(const ChannelValue &a, const ChannelValue &b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, QString, QByteArray, List, Map> data_;
};

} // namespace paginor
