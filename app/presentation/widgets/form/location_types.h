#pragma once

#include "domain/entities/location_type.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>
#include <type_traits>

namespace paginor {

// The location type as screens compare and pass it (`LocationTypes.Piedade`): each enumerator
// is the domain's value, so the two cannot drift; the stored names stay the domain's.
namespace LocationTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(LocationTypes)

enum Type {
    CasaDeOracao = LocationType::casaDeOracao,
    Outros = LocationType::outros,
    Piedade = LocationType::piedade,
};
Q_ENUM_NS(Type)

// A new domain value needs its enumerator here.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(LocationType::values())>> == 3);

constexpr Type of(LocationType type)
{
    return Type(LocationType::Value(type));
}

// The domain's value of a number QML handed in, or none for a number no type has: QML may
// pass any number, and this enumeration cannot hold them all, so it comes in as an int.
inline std::optional<LocationType> domainOf(int number)
{
    for (const LocationType known : LocationType::values()) {
        if (int(of(known)) == number)
            return known;
    }
    return std::nullopt;
}

} // namespace LocationTypes

} // namespace paginor
