#include "domain/entities/location_type.h"

#include "core/utils/value_names.h"

namespace paginor {

QString LocationType::name() const
{
    switch (value_) {
    case casaDeOracao: return QStringLiteral("casaDeOracao");
    case outros: return QStringLiteral("outros");
    case piedade: return QStringLiteral("piedade");
    }
    return QString();
}

const std::array<LocationType, 3> &LocationType::values()
{
    static const std::array<LocationType, 3> all = {casaDeOracao, outros, piedade};
    return all;
}

std::optional<LocationType> LocationType::fromName(const QString &name)
{
    return valueNamed(values(), name);
}

} // namespace paginor
