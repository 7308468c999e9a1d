/*
 * Reads typed fields from a JSON object for the record parsers. A field of the wrong type throws a
 * FormatException naming the key, so a caller never receives a substitute value. The truncating
 * functions are the opposite: they accept whatever double they get and return the nearest integer
 * they can.
 */
#include "domain/entities/record_json.h"

#include "domain/entities/format_exception.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace paginor::recordjson {

namespace {

// Being noreturn, it lets the readers go straight on to the conversion after their type check.
[[noreturn]] void fail(const QString &key, const char *expected)
{
    throw FormatException(QStringLiteral("campo \"%1\": esperado %2").arg(key, QString::fromUtf8(expected)));
}

template<typename Int>
Int saturatingTruncate(double value)
{
    // NaN fails both comparisons below and would reach the cast, where the result is undefined.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // The upper bound as a double rounds up to 2^N, which is already out of range.
    if (truncated >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    // Only values strictly between the limits get here, so the cast is defined: -2.9 gives -2.
    return static_cast<Int>(truncated);
}

} // namespace

QString requireString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing key yields an undefined value, which fails this test like a wrong type does. An
    // empty string passes.
    if (!value.isString())
        fail(key, "texto");
    return value.toString();
}

double requireNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        fail(key, "número");
    return value.toDouble();
}

std::optional<double> optionalNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing key and an explicit null both mean absent, but a value of another type, such as
    // the string "5", is still an error.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "número");
    return value.toDouble();
}

QJsonObject requireObject(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        fail(key, "objeto");
    return value.toObject();
}

std::int64_t truncateToInt64(double value)
{
    return saturatingTruncate<std::int64_t>(value);
}

int truncateToInt(double value)
{
    return saturatingTruncate<int>(value);
}

} // namespace paginor::recordjson
