/*
 * Reports a number outside an inclusive range, keeping the value and both limits for the catcher.
 * check is the usual guard: it returns quietly or throws.
 */
#pragma once

#include "domain/entities/argument_error.h"

#include <QString>

#include <cstdint>

namespace paginor {

// A number outside the inclusive range an operation accepts.
class RangeError : public ArgumentError
{
public:
    // For value 12 and limits 1 and 10 the message reads "12 fora do intervalo 1..10".
    RangeError(const QString &name, std::int64_t value, std::int64_t min, std::int64_t max)
        : ArgumentError(QStringLiteral("%1 fora do intervalo %2..%3").arg(value).arg(min).arg(max), name)
        , value_(value)
        , min_(min)
        , max_(max)
    { }

    // Throws when value lies outside min..max.
    static void check(const QString &name, std::int64_t value, std::int64_t min, std::int64_t max)
    {
        // The limits themselves pass: with 1..10, both 1 and 10 are accepted, while 0 and 11
        // throw.
        if (value < min || value > max) {
            throw RangeError(name, value, min, max);
        }
    }

    std::int64_t value() const { return value_; }
    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }

private:
    std::int64_t value_;
    std::int64_t min_;
    std::int64_t max_;
};

} // namespace paginor
