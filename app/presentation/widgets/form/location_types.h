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

// The domain's value, or none for a number no type has (QML may pass any number).
inline std::optional<LocationType> domainOf(Type type)
{
    for (const LocationType known : LocationType::values()) {
        if (of(known) == type)
            return known;
    }
    return std::nullopt;
}

} // namespace LocationTypes

} // namespace paginor
