#pragma once

#include <QMetaEnum>
#include <QVariant>

#include <optional>

namespace paginor {

// The enumerator of `Enum` a script handed over as a number; none for a number no enumerator
// has. Screens hand enumerations to C++ as plain numbers and any number may come: it is checked
// here before it becomes an `Enum`, since an enumeration without a fixed underlying type cannot
// even hold some of them.
template<typename Enum>
std::optional<Enum> enumeratorFrom(int number)
{
    if (!QMetaEnum::fromType<Enum>().valueToKey(number))
        return std::nullopt;
    return Enum(number);
}

// The same from a value (`ButtonEmphasis.Filled` in a map); `fallback` when it holds no number,
// or a number no enumerator of `Enum` has.
template<typename Enum>
Enum enumeratorFrom(const QVariant &value, Enum fallback)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        return fallback;
    return enumeratorFrom<Enum>(number).value_or(fallback);
}

} // namespace paginor
