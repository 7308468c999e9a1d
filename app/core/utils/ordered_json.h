#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace paginor {

// A JSON value whose object keys keep the order they were inserted in (QJsonObject sorts
// them). Its text is deterministic: the same value always gives the same bytes, doubles
// included (shortest round-trip form, always with a decimal point or exponent).
class OrderedJson
{
public:
    using Members = std::vector<std::pair<QString, OrderedJson>>;
    using Elements = std::vector<OrderedJson>;

    OrderedJson() = default; // null
    OrderedJson(std::nullptr_t) { }
    OrderedJson(bool value)
        : value_(value)
    { }
    OrderedJson(int value)
        : value_(static_cast<std::int64_t>(value))
    { }
    OrderedJson(std::int64_t value)
        : value_(value)
    { }
    OrderedJson(double value)
        : value_(value)
    { }
    OrderedJson(const QString &value)
        : value_(value)
    { }
    OrderedJson(const char *value)
        : value_(QString::fromUtf8(value))
    { }

    static OrderedJson object();
    static OrderedJson array();
    // Converts a Qt JSON value; object keys come in QJsonObject's (sorted) order.
    static OrderedJson fromQJsonValue(const QJsonValue &value);

    // Adds a member at the end of an object (replacing the value of an existing key in place).
    OrderedJson &insert(const QString &key, OrderedJson value);
    // Adds an element at the end of an array.
    OrderedJson &append(OrderedJson value);

    bool isObject() const { return std::holds_alternative<Members>(value_); }
    bool isArray() const { return std::holds_alternative<Elements>(value_); }

    // Compact JSON text, or indented by two spaces a level.
    QByteArray toJson(bool indented = false) const;
    // The same value as a Qt JSON value (key order is lost there).
    QJsonValue toQJsonValue() const;

private:
    void write(QByteArray &out, bool indented, int depth) const;

    std::variant<std::monostate, bool, std::int64_t, double, QString, Members, Elements> value_;
};

// JSON text of one double as OrderedJson writes it; non-finite values become null.
QByteArray jsonNumberText(double value);

} // namespace paginor
