#pragma once

#include "domain/entities/c1_side.h"
#include "domain/entities/piedade_document_type.h"
#include "domain/entities/piedade_issue.h"

#include <QString>

#include <optional>

namespace paginor {

// One page of a Piedade batch with what was read or typed for it.
class PiedadeItem
{
public:
    // Everything but the identity; optional values are absent until detected or typed.
    struct Details
    {
        std::optional<PiedadeDocumentType> type{};
        std::optional<C1Side> side{};
        // Shared by the front and back items of one Ficha C1.
        std::optional<QString> pairId{};
        // Typed for the type `outros`.
        std::optional<QString> customLabel{};
        std::optional<QString> prontuario{};
        std::optional<QString> numero{};
        // The user typed the value (a new reading keeps it).
        bool prontuarioEdited = false;
        bool numeroEdited = false;
        // The reading was doubtful.
        bool prontuarioUncertain = false;
        bool numeroUncertain = false;
        // The user confirmed that the page has no número.
        bool noNumeroConfirmed = false;
        // The user accepted a repeated name with a sequence number.
        bool allowSequence = false;

        friend bool operator==(const Details &, const Details &) = default;
    };

    // For copyWith: a member left unset keeps the current value. An optional field given as
    // an empty optional is cleared: `.numero = std::optional<QString>()`.
    struct Changes
    {
        std::optional<std::optional<PiedadeDocumentType>> type{};
        std::optional<std::optional<C1Side>> side{};
        std::optional<std::optional<QString>> pairId{};
        std::optional<std::optional<QString>> customLabel{};
        std::optional<std::optional<QString>> prontuario{};
        std::optional<std::optional<QString>> numero{};
        std::optional<bool> prontuarioEdited{};
        std::optional<bool> numeroEdited{};
        std::optional<bool> prontuarioUncertain{};
        std::optional<bool> numeroUncertain{};
        std::optional<bool> noNumeroConfirmed{};
        std::optional<bool> allowSequence{};
    };

    PiedadeItem(QString id, QString imagePath);
    PiedadeItem(QString id, QString imagePath, Details details);

    const QString &id() const { return id_; }
    const QString &imagePath() const { return imagePath_; }
    const std::optional<PiedadeDocumentType> &type() const { return details_.type; }
    const std::optional<C1Side> &side() const { return details_.side; }
    const std::optional<QString> &pairId() const { return details_.pairId; }
    const std::optional<QString> &customLabel() const { return details_.customLabel; }
    const std::optional<QString> &prontuario() const { return details_.prontuario; }
    const std::optional<QString> &numero() const { return details_.numero; }
    bool prontuarioEdited() const { return details_.prontuarioEdited; }
    bool numeroEdited() const { return details_.numeroEdited; }
    bool prontuarioUncertain() const { return details_.prontuarioUncertain; }
    bool numeroUncertain() const { return details_.numeroUncertain; }
    bool noNumeroConfirmed() const { return details_.noNumeroConfirmed; }
    bool allowSequence() const { return details_.allowSequence; }
    const Details &details() const { return details_; }

    // A copy with the given changes; id and imagePath never change.
    PiedadeItem copyWith(const Changes &changes) const;

    // What keeps the item from being saved: a missing type, a naming rule, an unconfirmed
    // missing número, or a doubtful reading; none when it can be saved.
    std::optional<PiedadeIssue> issue() const;
    // The type has an optional número, none was typed and the user has not confirmed that.
    bool needsNumeroConfirmation() const;
    // "Ficha C1 — frente", the custom label for `outros`, or "Tipo não identificado".
    QString label() const;
    // The item's file name, or none while it has no type, fails a naming rule, or is one side
    // of a Ficha C1 without its side set and not saved together with the other side.
    std::optional<QString> baseFileName(const QString &extension, bool c1Merged, int month, int year) const;

    friend bool operator==(const PiedadeItem &, const PiedadeItem &) = default;

private:
    QString id_;
    QString imagePath_;
    Details details_;
};

} // namespace paginor
