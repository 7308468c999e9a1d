/*
 * Maps each issue to its stored name and to the Portuguese sentence for the user. Names are paired
 * with their values explicitly, while the sentences are found by position, so a new issue must be
 * added at the same place in the enum and in the sentence table.
 */
#include "domain/entities/piedade_issue.h"

#include "core/utils/value_names.h"

namespace paginor {

namespace {

constexpr ValueNames<PiedadeIssue::Value, 11> names = {{
    {PiedadeIssue::missingProntuario, u"missingProntuario"},
    {PiedadeIssue::invalidProntuario, u"invalidProntuario"},
    {PiedadeIssue::missingNumero, u"missingNumero"},
    {PiedadeIssue::invalidNumero, u"invalidNumero"},
    {PiedadeIssue::emptyCustomLabel, u"emptyCustomLabel"},
    {PiedadeIssue::missingType, u"missingType"},
    {PiedadeIssue::confirmNumero, u"confirmNumero"},
    {PiedadeIssue::uncertain, u"uncertain"},
    {PiedadeIssue::pairMismatch, u"pairMismatch"},
    {PiedadeIssue::incompletePair, u"incompletePair"},
    {PiedadeIssue::duplicateName, u"duplicateName"},
}};

// The value is used as the index: confirmNumero is 6 and picks the seventh sentence, "Confira o
// número". missingNumero and invalidNumero share one sentence, so code that must tell them apart
// has to compare the value or the name, not the message.
const char16_t *messageOf(PiedadeIssue::Value value)
{
    // Indexed by declaration order, as the names are.
    static const char16_t *const table[] = {
        u"Prontuário não encontrado",
        u"Prontuário inválido",
        u"Número precisa ter 6 dígitos",
        u"Número precisa ter 6 dígitos",
        u"Texto do tipo Outros vazio",
        u"Escolha o tipo do documento",
        u"Confira o número",
        u"Leitura incerta: confira",
        u"Prontuário diferente na frente e no verso",
        u"Ficha C1 sem o outro lado",
        u"Nome repetido",
    };
    return table[value];
}

} // namespace

QString PiedadeIssue::name() const
{
    return nameOf(names, value_);
}
QString PiedadeIssue::message() const
{
    return QString::fromUtf16(messageOf(value_));
}

// The list is created once, on the first call, and later calls return the same array.
const std::array<PiedadeIssue, 11> &PiedadeIssue::values()
{
    static const std::array<PiedadeIssue, 11> all = valuesOf<PiedadeIssue>(names);
    return all;
}

} // namespace paginor
