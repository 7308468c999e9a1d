/*
 * Takes the stored names of the two sides from one table, while the shown labels are chosen
 * separately.
 */
#include "domain/entities/c1_side.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

constexpr ValueNames<C1Side::Value, 2> names = {{
    {C1Side::front, u"front"},
    {C1Side::back, u"back"},
}};

} // namespace

QString C1Side::name() const
{
    return nameOf(names, value_);
}

QString C1Side::label() const
{
    return value_ == front ? QStringLiteral("frente") : QStringLiteral("verso");
}

const std::array<C1Side, 2> &C1Side::values()
{
    // The table's plain values are wrapped as C1Side on the first call, and later calls return a
    // reference to the same array.
    static const std::array<C1Side, 2> all = valuesOf<C1Side>(names);
    return all;
}

std::optional<C1Side> C1Side::fromName(const QString &name)
{
    return valueNamed(names, name);
}

} // namespace paginor
