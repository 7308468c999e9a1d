#include "domain/entities/c1_side.h"

#include "core/utils/value_names.h"

namespace paginor {

QString C1Side::name() const
{
    return value_ == front ? QStringLiteral("front") : QStringLiteral("back");
}

QString C1Side::label() const
{
    return value_ == front ? QStringLiteral("frente") : QStringLiteral("verso");
}

const std::array<C1Side, 2> &C1Side::values()
{
    static const std::array<C1Side, 2> all = {front, back};
    return all;
}

std::optional<C1Side> C1Side::fromName(const QString &name)
{
    return valueNamed(values(), name);
}

} // namespace paginor
