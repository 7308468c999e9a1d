#include "domain/entities/c1_side.h"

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
    for (const C1Side side : values()) {
        if (side.name() == name) {
            return side;
        }
    }
    return std::nullopt;
}

} // namespace paginor
