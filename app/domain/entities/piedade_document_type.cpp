#include "domain/entities/piedade_document_type.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

struct TypeInfo
{
    const char16_t *name;
    const char16_t *label;
    const char16_t *fileLabel;
    bool exactlySix;
    bool required;
    bool hasNumero;
};

const TypeInfo &info(PiedadeDocumentType::Value value)
{
    // Indexed by declaration order.
    static const TypeInfo table[] = {
        {u"envelope", u"Envelope", u"env_frente", true, true, true},
        {u"reciboAtendimento", u"Recibo de Atendimento", u"recibo", true, false, true},
        {u"fichaC1", u"Ficha C1", u"c1", false, false, false},
        {u"reciboManual", u"Recibo de Atendimento (manual)", u"rec_emergencia", false, false, true},
        {u"declaracaoTransito", u"Declaração de Trânsito", u"DT", true, true, true},
        {u"outros", u"Outros", u"", false, false, true},
    };
    return table[value];
}

} // namespace

QString PiedadeDocumentType::name() const { return QString::fromUtf16(info(value_).name); }
QString PiedadeDocumentType::label() const { return QString::fromUtf16(info(value_).label); }
QString PiedadeDocumentType::fileLabel() const { return QString::fromUtf16(info(value_).fileLabel); }
bool PiedadeDocumentType::numeroExactlySix() const { return info(value_).exactlySix; }
bool PiedadeDocumentType::numeroRequired() const { return info(value_).required; }
bool PiedadeDocumentType::hasNumero() const { return info(value_).hasNumero; }

const std::array<PiedadeDocumentType, 6> &PiedadeDocumentType::values()
{
    static const std::array<PiedadeDocumentType, 6> all = {
        envelope, reciboAtendimento, fichaC1, reciboManual, declaracaoTransito, outros,
    };
    return all;
}

std::optional<PiedadeDocumentType> PiedadeDocumentType::fromName(const std::optional<QString> &name)
{
    return name ? valueNamed(values(), *name) : std::nullopt;
}

} // namespace paginor
