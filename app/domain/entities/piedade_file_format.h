#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The file format of the Piedade batch's outputs.
class PiedadeFileFormat
{
public:
    enum Value {
        pdf,
        jpeg,
    };

    constexpr PiedadeFileFormat(Value value)
        : value_(value)
    { }
    constexpr operator Value() const { return value_; }

    // The value name ("pdf", "jpeg").
    QString name() const;
    // "PDF" or "JPEG".
    QString label() const;
    // The file extension without the dot ("pdf", "jpg").
    QString extension() const;

    static const std::array<PiedadeFileFormat, 2> &values();
    // The value with that name; an absent or unknown name gives `pdf`.
    static PiedadeFileFormat fromName(const std::optional<QString> &name);

private:
    Value value_;
};

} // namespace paginor
