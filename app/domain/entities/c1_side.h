#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The front or back of a "Ficha C1", the one Piedade type with two sides.
class C1Side
{
public:
    enum Value {
        front,
        back,
    };

    constexpr C1Side(Value value)
        : value_(value)
    { }
    constexpr operator Value() const { return value_; }

    // The value name ("front", "back").
    QString name() const;
    // The label in texts and file names ("frente", "verso").
    QString label() const;

    static const std::array<C1Side, 2> &values();
    static std::optional<C1Side> fromName(const QString &name);

private:
    Value value_;
};

} // namespace paginor
