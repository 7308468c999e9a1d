#pragma once

#include <QMetaEnum>
#include <QVariant>

namespace paginor {

// The enumerator a script handed over as a number (`ButtonEmphasis.Filled` in a map);
// `fallback` when it handed none, or a number no enumerator of `Enum` has.
template<typename Enum>
Enum enumeratorFrom(const QVariant &value, Enum fallback)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber || !QMetaEnum::fromType<Enum>().valueToKey(number))
        return fallback;
    return Enum(number);
}

} // namespace paginor
