/*
 * Keeps the fixed facts about the document types in two tables, one with the stored names and one
 * with labels and número rules. The methods only look up the current value in one of them. Both
 * follow the declaration order of the enum, so a new type needs a row at the same position in
 * each, and the count of 6 has to change here and in the header.
 */
#include "domain/entities/piedade_document_type.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

constexpr ValueNames<PiedadeDocumentType::Value, 6> names = {{
    {PiedadeDocumentType::envelope, u"envelope"},
    {PiedadeDocumentType::reciboAtendimento, u"reciboAtendimento"},
    {PiedadeDocumentType::fichaC1, u"fichaC1"},
    {PiedadeDocumentType::reciboManual, u"reciboManual"},
    {PiedadeDocumentType::declaracaoTransito, u"declaracaoTransito"},
    {PiedadeDocumentType::outros, u"outros"},
}};

// One row of the rules table. The flags are independent: reciboAtendimento has exactlySix set
// without required, while fichaC1 has all three off.
struct TypeInfo
{
    const char16_t *label;
    const char16_t *fileLabel;
    bool exactlySix;
    bool required;
    bool hasNumero;
};

const TypeInfo &info(PiedadeDocumentType::Value value)
{
    // Indexed by declaration order, as the names are.
    static const TypeInfo table[] = {
        {u"Envelope", u"env_frente", true, true, true},
        {u"Recibo de Atendimento", u"recibo", true, false, true},
        {u"Ficha C1", u"c1", false, false, false},
        {u"Recibo de Atendimento (manual)", u"rec_emergencia", false, false, true},
        {u"Declaração de Trânsito", u"DT", true, true, true},
        {u"Outros", u"", false, false, true},
    };
    // The enum value is the row index: fichaC1 is 2 and picks the third row, with the file label
    // "c1". Reordering the enum without the rows would give types each other's rules.
    return table[value];
}

} // namespace

QString PiedadeDocumentType::name() const
{
    return nameOf(names, value_);
}
QString PiedadeDocumentType::label() const
{
    return QString::fromUtf16(info(value_).label);
}
QString PiedadeDocumentType::fileLabel() const
{
    return QString::fromUtf16(info(value_).fileLabel);
}
bool PiedadeDocumentType::numeroExactlySix() const
{
    return info(value_).exactlySix;
}
bool PiedadeDocumentType::numeroRequired() const
{
    return info(value_).required;
}
bool PiedadeDocumentType::hasNumero() const
{
    return info(value_).hasNumero;
}

const std::array<PiedadeDocumentType, 6> &PiedadeDocumentType::values()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::array<PiedadeDocumentType, 6> all = valuesOf<PiedadeDocumentType>(names);
    return all;
}

std::optional<PiedadeDocumentType> PiedadeDocumentType::fromName(const std::optional<QString> &name)
{
    return name ? valueNamed(names, *name) : std::nullopt;
}

} // namespace paginor
