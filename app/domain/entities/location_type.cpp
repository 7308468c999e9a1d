/*
 * Maps location types to their stored names and back through one table, so both directions agree.
 */
#include "domain/entities/location_type.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

constexpr ValueNames<LocationType::Value, 3> names = {{
    {LocationType::casaDeOracao, u"casaDeOracao"},
    {LocationType::outros, u"outros"},
    {LocationType::piedade, u"piedade"},
}};

} // namespace

QString LocationType::name() const
{
    return nameOf(names, value_);
}

const std::array<LocationType, 3> &LocationType::values()
{
    // Static, so the returned reference stays valid after the call.
    static const std::array<LocationType, 3> all = valuesOf<LocationType>(names);
    return all;
}

std::optional<LocationType> LocationType::fromName(const QString &name)
{
    return valueNamed(names, name);
}

} // namespace paginor
