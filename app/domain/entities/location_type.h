#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// Where a document comes from; stored by its value name.
class LocationType
{
public:
    enum Value {
        casaDeOracao, // a house of prayer: letter prefix and house number
        outros, // another locality, by a free name
        piedade, // the Piedade batch mode
    };

    constexpr LocationType(Value value)
        : value_(value)
    { }
    constexpr operator Value() const { return value_; }

    // The value name ("casaDeOracao", "outros", "piedade").
    QString name() const;

    // All values in declaration order.
    static const std::array<LocationType, 3> &values();
    // The value with that name, or absent for any other text.
    static std::optional<LocationType> fromName(const QString &name);

private:
    Value value_;
};

} // namespace paginor
