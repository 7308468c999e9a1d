#pragma once

#include <QString>

#include <array>
#include <optional>

namespace paginor {

// The document types of the Piedade batch, with their labels and the rules of the número.
class PiedadeDocumentType
{
public:
    enum Value {
        envelope,
        reciboAtendimento,
        fichaC1,
        reciboManual,
        declaracaoTransito,
        outros,
    };

    constexpr PiedadeDocumentType(Value value)
        : value_(value)
    { }
    constexpr operator Value() const { return value_; }

    // The value name, as stored ("envelope", "reciboAtendimento", ...).
    QString name() const;
    // The label shown to the user ("Recibo de Atendimento").
    QString label() const;
    // The label in file names ("recibo"); empty for `outros`, whose custom label takes its place.
    QString fileLabel() const;
    // The número must have exactly six digits.
    bool numeroExactlySix() const;
    // A page of this type cannot be saved without a número.
    bool numeroRequired() const;
    // The type carries a número at all (the Ficha C1 does not).
    bool hasNumero() const;

    // All values in declaration order.
    static const std::array<PiedadeDocumentType, 6> &values();
    // The value with that name, or absent for an absent or unknown name.
    static std::optional<PiedadeDocumentType> fromName(const std::optional<QString> &name);

private:
    Value value_;
};

} // namespace paginor
