#include "domain/entities/piedade_issue.h"

namespace paginor {

namespace {

struct IssueInfo
{
    const char16_t *name;
    const char16_t *message;
};

const IssueInfo &info(PiedadeIssue::Value value)
{
    // Indexed by declaration order.
    static const IssueInfo table[] = {
        {u"missingProntuario", u"Prontuário não encontrado"},
        {u"invalidProntuario", u"Prontuário inválido"},
        {u"missingNumero", u"Número precisa ter 6 dígitos"},
        {u"invalidNumero", u"Número precisa ter 6 dígitos"},
        {u"emptyCustomLabel", u"Texto do tipo Outros vazio"},
        {u"missingType", u"Escolha o tipo do documento"},
        {u"confirmNumero", u"Confira o número"},
        {u"uncertain", u"Leitura incerta: confira"},
        {u"pairMismatch", u"Prontuário diferente na frente e no verso"},
        {u"incompletePair", u"Ficha C1 sem o outro lado"},
        {u"duplicateName", u"Nome repetido"},
    };
    return table[value];
}

} // namespace

QString PiedadeIssue::name() const { return QString::fromUtf16(info(value_).name); }
QString PiedadeIssue::message() const { return QString::fromUtf16(info(value_).message); }

const std::array<PiedadeIssue, 11> &PiedadeIssue::values()
{
    static const std::array<PiedadeIssue, 11> all = {
        missingProntuario, invalidProntuario, missingNumero, invalidNumero, emptyCustomLabel,
        missingType, confirmNumero, uncertain, pairMismatch, incompletePair, duplicateName,
    };
    return all;
}

} // namespace paginor
