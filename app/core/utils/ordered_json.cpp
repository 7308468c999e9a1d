/*
 * Holds a JSON tree in a variant and converts it to text or to Qt's JSON types by recursing over
 * whichever alternative is held. Objects are vectors of key-value pairs: insertion searches them
 * for the key, which keeps keys unique and their order stable. Writing appends to one shared byte
 * array and passes the nesting depth down for indentation.
 */
#include "core/utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace paginor {

namespace {

void writeEscape(QByteArray &out, char16_t unit)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(unit));
    out += buffer;
}

// Whole code points go out as UTF-8: a surrogate pair is one character above U+FFFF. A lone
// surrogate has no UTF-8 form, so it is kept as its escape, which reads back the same.
void writeString(QByteArray &out, const QString &text)
{
    out += '"';
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // JSON forbids raw control characters inside strings, so those without a short escape
            // above get the numeric form.
            if (c < 0x20) {
                writeEscape(out, c);
            } else if (c < 0x80) {
                out += char(c);
            } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                // Both halves must be converted together, and the extra step of i skips the low
                // half, which would otherwise be escaped as a lone surrogate. The bounds test
                // comes before the look ahead, so a high half at the end of the text is not read
                // past.
                out += QStringView(text).mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(c)) {
                writeEscape(out, c);
            } else {
                out += QString(QChar(c)).toUtf8();
            }
        }
    }
    out += '"';
}

// Does nothing in compact mode, so callers need no test of their own. Depth 2 gives a line break
// and four spaces.
void newline(QByteArray &out, bool indented, int depth)
{
    if (!indented)
        return;
    out += '\n';
    out += QByteArray(depth * 2, ' ');
}

} // namespace

QByteArray jsonNumberText(double value)
{
    // JSON has no notation for infinities or NaN.
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    char buffer[32];
    // Without a precision argument, to_chars gives the shortest text that reads back as the same
    // double. It writes no terminator, so the length comes from the returned pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, static_cast<int>(result.ptr - buffer));
    // Keeps a double recognizable as one: 3 becomes "3.0", while "1e+22" already has its exponent.
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

// The empty member list has to be set here, because a default-constructed value is null and would
// be written as such.
OrderedJson OrderedJson::object()
{
    OrderedJson json;
    json.value_ = Members{};
    return json;
}

OrderedJson OrderedJson::array()
{
    OrderedJson json;
    json.value_ = Elements{};
    return json;
}

OrderedJson OrderedJson::fromQJsonValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return OrderedJson(value.toBool());
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers become integers, so 5.0 is later written "5" while 5.5 stays a double. The
        // bound lies just under 2^53, below which a double holds every integer exactly, so the
        // cast loses nothing; it also keeps infinities away from the cast.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
            return OrderedJson(static_cast<std::int64_t>(d));
        return OrderedJson(d);
    }
    case QJsonValue::String:
        return OrderedJson(value.toString());
    case QJsonValue::Array: {
        OrderedJson json = array();
        for (const QJsonValue &element : value.toArray())
            json.append(fromQJsonValue(element));
        return json;
    }
    case QJsonValue::Object: {
        OrderedJson json = object();
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            json.insert(it.key(), fromQJsonValue(it.value()));
        return json;
    }
    // Null and undefined both end up as null.
    default:
        return OrderedJson();
    }
}

OrderedJson &OrderedJson::insert(const QString &key, OrderedJson value)
{
    // A value of another kind is replaced by an empty object, losing what it held. This also lets
    // a default-constructed value be filled directly.
    if (!isObject())
        value_ = Members{};
    auto &members = std::get<Members>(value_);
    for (auto &member : members) {
        if (member.first == key) {
            // Only the value changes: inserting a, b and then a again leaves a in front.
            member.second = std::move(value);
            return *this;
        }
    }
    members.emplace_back(key, std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    // As with insert, a value that is not an array is discarded and starts again as an empty one.
    if (!isArray())
        value_ = Elements{};
    std::get<Elements>(value_).push_back(std::move(value));
    return *this;
}

QByteArray OrderedJson::toJson(bool indented) const
{
    QByteArray out;
    write(out, indented, 0);
    return out;
}

// depth is the level of this value itself: its children are indented one level deeper, and its
// closing bracket returns to depth.
void OrderedJson::write(QByteArray &out, bool indented, int depth) const
{
    if (std::holds_alternative<std::monostate>(value_)) {
        out += "null";
    } else if (const bool *b = std::get_if<bool>(&value_)) {
        out += *b ? "true" : "false";
    } else if (const std::int64_t *i = std::get_if<std::int64_t>(&value_)) {
        // Integers bypass jsonNumberText, which would add ".0" to them.
        out += QByteArray::number(static_cast<qlonglong>(*i));
    } else if (const double *d = std::get_if<double>(&value_)) {
        out += jsonNumberText(*d);
    } else if (const QString *s = std::get_if<QString>(&value_)) {
        writeString(out, *s);
    } else if (const Members *members = std::get_if<Members>(&value_)) {
        out += '{';
        bool first = true;
        for (const auto &[key, member] : *members) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indented, depth + 1);
            // Keys need the same escaping as string values.
            writeString(out, key);
            out += indented ? ": " : ":";
            member.write(out, indented, depth + 1);
        }
        // The closing brace moves to its own line only after members, so an empty object stays
        // "{}" even when indented.
        if (!members->empty())
            newline(out, indented, depth);
        out += '}';
    } else if (const Elements *elements = std::get_if<Elements>(&value_)) {
        out += '[';
        bool first = true;
        for (const auto &element : *elements) {
            if (!first)
                out += ',';
            first = false;
            newline(out, indented, depth + 1);
            element.write(out, indented, depth + 1);
        }
        if (!elements->empty())
            newline(out, indented, depth);
        out += ']';
    }
}

QJsonValue OrderedJson::toQJsonValue() const
{
    if (const bool *b = std::get_if<bool>(&value_))
        return *b;
    if (const std::int64_t *i = std::get_if<std::int64_t>(&value_))
        return static_cast<qint64>(*i);
    // Non-finite doubles become null here too, in agreement with the text form.
    if (const double *d = std::get_if<double>(&value_))
        return std::isfinite(*d) ? QJsonValue(*d) : QJsonValue();
    if (const QString *s = std::get_if<QString>(&value_))
        return *s;
    if (const Members *members = std::get_if<Members>(&value_)) {
        QJsonObject object;
        for (const auto &[key, member] : *members)
            object.insert(key, member.toQJsonValue());
        return object;
    }
    if (const Elements *elements = std::get_if<Elements>(&value_)) {
        QJsonArray array;
        for (const auto &element : *elements)
            array.append(element.toQJsonValue());
        return array;
    }
    return QJsonValue();
}

} // namespace paginor
