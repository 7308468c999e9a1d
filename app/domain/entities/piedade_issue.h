#pragma once

#include <QString>

#include <array>

namespace paginor {

// What keeps a Piedade item from being saved. The last three concern several items and
// are decided by the batch; the others come from PiedadeItem::issue.
class PiedadeIssue
{
public:
    enum Value {
        missingProntuario,
        invalidProntuario,
        missingNumero,
        invalidNumero,
        emptyCustomLabel,
        missingType,
        confirmNumero,
        uncertain,
        pairMismatch,
        incompletePair,
        duplicateName,
    };

    constexpr PiedadeIssue(Value value)
        : value_(value)
    { }
    constexpr operator Value() const { return value_; }

    // The value name ("missingProntuario", ...).
    QString name() const;
    // The sentence shown to the user.
    QString message() const;

    static const std::array<PiedadeIssue, 11> &values();

private:
    Value value_;
};

} // namespace paginor
