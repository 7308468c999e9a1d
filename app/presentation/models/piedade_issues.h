#pragma once

#include "domain/entities/piedade_issue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>
#include <type_traits>

namespace paginor {

// A Piedade item's issue as the review cards compare it (`PiedadeIssues.ConfirmNumero`): each
// enumerator is the domain's value, so the two cannot drift; `NoIssue` for an item without one.
namespace PiedadeIssues {
Q_NAMESPACE
QML_NAMED_ELEMENT(PiedadeIssues)

enum Issue {
    NoIssue = -1,
    MissingProntuario = PiedadeIssue::missingProntuario,
    InvalidProntuario = PiedadeIssue::invalidProntuario,
    MissingNumero = PiedadeIssue::missingNumero,
    InvalidNumero = PiedadeIssue::invalidNumero,
    EmptyCustomLabel = PiedadeIssue::emptyCustomLabel,
    MissingType = PiedadeIssue::missingType,
    ConfirmNumero = PiedadeIssue::confirmNumero,
    Uncertain = PiedadeIssue::uncertain,
    PairMismatch = PiedadeIssue::pairMismatch,
    IncompletePair = PiedadeIssue::incompletePair,
    DuplicateName = PiedadeIssue::duplicateName,
};
Q_ENUM_NS(Issue)

// A new domain issue needs its enumerator here.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(PiedadeIssue::values())>> == 11);

constexpr Issue of(const std::optional<PiedadeIssue> &issue)
{
    return issue ? Issue(PiedadeIssue::Value(*issue)) : NoIssue;
}

} // namespace PiedadeIssues

} // namespace paginor
