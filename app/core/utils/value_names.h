#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace paginor {

// The value of a small enumeration-like type whose name() is `name`, or absent.
template <typename Value, std::size_t Count>
std::optional<Value> valueNamed(const std::array<Value, Count> &values, const QString &name)
{
    for (const Value value : values) {
        if (value.name() == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace paginor
