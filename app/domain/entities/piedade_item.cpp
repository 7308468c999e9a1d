/*
 * Implements an item that is changed by copying: copyWith builds a new item from the old details
 * and a set of changes. From the details it derives the first issue that blocks saving, the label
 * and the file name. The naming rules live in PiedadeNaming, and both issue and baseFileName
 * consult them, but only after making sure that a type is set.
 */
#include "domain/entities/piedade_item.h"

#include "core/utils/white_space.h"
#include "domain/services/piedade_naming.h"

#include <utility>

namespace paginor {

namespace {

// For an optional field T is itself an optional. The outer optional tells whether to change the
// field, and the inner one is the new value, which may be empty and then clears it.
template<typename T>
void apply(T &field, const std::optional<T> &change)
{
    if (change) {
        field = *change;
    }
}

// Absent, empty and white-space-only text count as the same thing.
bool isBlank(const std::optional<QString> &text)
{
    return !text || WhiteSpace::isBlank(*text);
}

} // namespace

PiedadeItem::PiedadeItem(QString id, QString imagePath)
    : PiedadeItem(std::move(id), std::move(imagePath), Details())
{ }

PiedadeItem::PiedadeItem(QString id, QString imagePath, Details details)
    : id_(std::move(id))
    , imagePath_(std::move(imagePath))
    , details_(std::move(details))
{ }

// Fields change independently. Setting numero leaves numeroUncertain, numeroEdited and
// noNumeroConfirmed as they were, so the caller passes those too when they should follow.
PiedadeItem PiedadeItem::copyWith(const Changes &changes) const
{
    Details next = details_;
    apply(next.type, changes.type);
    apply(next.side, changes.side);
    apply(next.pairId, changes.pairId);
    apply(next.customLabel, changes.customLabel);
    apply(next.prontuario, changes.prontuario);
    apply(next.numero, changes.numero);
    apply(next.prontuarioEdited, changes.prontuarioEdited);
    apply(next.numeroEdited, changes.numeroEdited);
    apply(next.prontuarioUncertain, changes.prontuarioUncertain);
    apply(next.numeroUncertain, changes.numeroUncertain);
    apply(next.noNumeroConfirmed, changes.noNumeroConfirmed);
    apply(next.allowSequence, changes.allowSequence);
    return PiedadeItem(id_, imagePath_, std::move(next));
}

// Returns the first problem found, so the order sets the priority. The type comes first because
// the naming check dereferences it, and a doubtful reading is reported only when nothing else is
// wrong.
std::optional<PiedadeIssue> PiedadeItem::issue() const
{
    if (!details_.type) {
        return PiedadeIssue::missingType;
    }
    if (const auto naming =
            PiedadeNaming::validate(*details_.type, details_.prontuario, details_.numero, details_.customLabel)) {
        return naming;
    }
    if (needsNumeroConfirmation()) {
        return PiedadeIssue::confirmNumero;
    }
    if (details_.prontuarioUncertain || details_.numeroUncertain) {
        return PiedadeIssue::uncertain;
    }
    return std::nullopt;
}

// Can be true only for reciboAtendimento, reciboManual and outros. Types that require a número are
// left to the naming rules, and fichaC1 has none to confirm.
bool PiedadeItem::needsNumeroConfirmation() const
{
    return details_.type && details_.type->hasNumero() && !details_.type->numeroRequired() && isBlank(details_.numero)
        && !details_.noNumeroConfirmed;
}

QString PiedadeItem::label() const
{
    if (!details_.type) {
        return QStringLiteral("Tipo não identificado");
    }
    // With a blank custom label this falls through to the plain type label, "Outros".
    if (*details_.type == PiedadeDocumentType::outros && !isBlank(details_.customLabel)) {
        return WhiteSpace::trim(*details_.customLabel);
    }
    QString text = details_.type->label();
    if (details_.side) {
        text += QStringLiteral(" — ") + details_.side->label();
    }
    return text;
}

std::optional<QString> PiedadeItem::baseFileName(const QString &extension, bool c1Merged, int month, int year) const
{
    // Unconfirmed and uncertain values are not checked here, so an item can have a file name while
    // issue() still reports a problem. A Ficha C1 without a side is accepted only when c1Merged is
    // set.
    if (!details_.type
        || PiedadeNaming::validate(*details_.type, details_.prontuario, details_.numero, details_.customLabel)
        || (*details_.type == PiedadeDocumentType::fichaC1 && !details_.side && !c1Merged)) {
        return std::nullopt;
    }
    // A blank número is passed as absent, so "  " and no value lead to the same name. The
    // designated initialisers must keep the order in which the members are declared.
    return PiedadeNaming::fileName({
        .type = *details_.type,
        .prontuario = details_.prontuario,
        .numero = isBlank(details_.numero) ? std::nullopt : details_.numero,
        .customLabel = details_.customLabel,
        .side = details_.side,
        .c1Merged = c1Merged,
        .extension = extension,
        .month = month,
        .year = year,
    });
}

} // namespace paginor
