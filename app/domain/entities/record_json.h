#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

// Strict-typed field readers for stored records; every failure is a FormatException.
namespace paginor::recordjson {

// The text at `key`; absent or not a text is an error.
QString requireString(const QJsonObject &object, const QString &key);
// The number at `key`; absent or not a number is an error.
double requireNumber(const QJsonObject &object, const QString &key);
// The number at `key`, nothing when absent or null; any other type is an error.
std::optional<double> optionalNumber(const QJsonObject &object, const QString &key);
// The map at `key`; absent or not a map is an error.
QJsonObject requireObject(const QJsonObject &object, const QString &key);

// Truncation toward zero, saturating at the type's bounds (NaN gives 0), so that absurd stored
// numbers cannot overflow.
std::int64_t truncateToInt64(double value);
int truncateToInt(double value);

} // namespace paginor::recordjson
