#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace paginor {

// The one way an enumeration gets its stored or shown names: a table of every value with its
// name, in declaration order, declared once beside the enumeration. The list of values, the
// name of a value and the value of a name all come from that table.
template<typename Value>
struct NamedValue
{
    Value value;
    const char16_t *name;
};

template<typename Value, std::size_t Count>
using ValueNames = std::array<NamedValue<Value>, Count>;

// Every value of the table, in its order; `As` wraps each one (a class over the enumeration).
template<typename As = void, typename Value, std::size_t Count>
constexpr auto valuesOf(const ValueNames<Value, Count> &table)
{
    using Element = std::conditional_t<std::is_void_v<As>, Value, As>;
    return [&table]<std::size_t... Index>(std::index_sequence<Index...>)
    {
        return std::array<Element, Count>{Element(table[Index].value)...};
    }
    (std::make_index_sequence<Count>{});
}

// The value's name; empty for a value the table lacks.
template<typename Value, std::size_t Count>
QString nameOf(const ValueNames<Value, Count> &table, Value value)
{
    for (const NamedValue<Value> &entry : table) {
        if (entry.value == value)
            return QString::fromUtf16(entry.name);
    }
    return QString();
}

// The value whose name is exactly `name`, or absent.
template<typename Value, std::size_t Count>
std::optional<Value> valueNamed(const ValueNames<Value, Count> &table, const QString &name)
{
    for (const NamedValue<Value> &entry : table) {
        if (name == QStringView(entry.name))
            return entry.value;
    }
    return std::nullopt;
}

} // namespace paginor
