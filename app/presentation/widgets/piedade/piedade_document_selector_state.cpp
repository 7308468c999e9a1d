/*
 * Holds one optional type and derives the label, the line under the field and the flags from it,
 * all announced by `changed`. The starting type is taken once while the component is built; after
 * that `select` alone moves the selection and reports it through `chosen`. The sheet is given this
 * same object, so both views read one state.
 */
#include "presentation/widgets/piedade/piedade_document_selector_state.h"

#include "domain/services/piedade_naming.h"
#include "presentation/models/piedade_document_types.h"

#include <QVariant>

namespace paginor {

PiedadeDocumentSelectorState::PiedadeDocumentSelectorState(QObject *parent)
    : QObject(parent)
{ }

void PiedadeDocumentSelectorState::setInitialType(int type)
{
    // Only the first value counts: later choices come from the sheet alone.
    if (initialTaken_)
        return;
    // `componentComplete` raises the same flag, so a first value that arrives after the build is
    // ignored too.
    initialTaken_ = true;
    initialType_ = type;
    selected_ = PiedadeDocumentTypes::typeFrom(type);
    // `chosen` stays silent here, as it reports choices and not the starting type.
    emit changed();
}

void PiedadeDocumentSelectorState::setLabelController(QObject *controller)
{
    if (labelController_ == controller)
        return;
    labelController_ = controller;
    emit changed();
}

void PiedadeDocumentSelectorState::setNote(const QString &note)
{
    if (note_ == note)
        return;
    note_ = note;
    emit changed();
}

int PiedadeDocumentSelectorState::selected() const
{
    return PiedadeDocumentTypes::of(selected_);
}

QString PiedadeDocumentSelectorState::selectedLabel() const
{
    return selected_ ? selected_->label() : QString();
}

QString PiedadeDocumentSelectorState::lineText() const
{
    // A chosen type silences the line, then the note has priority over the missing-type message.
    // `lineIsError` is true in exactly that last case.
    if (selected_)
        return {};
    return note_.isEmpty() ? kMissingType : note_;
}

QVariantList PiedadeDocumentSelectorState::types()
{
    return PiedadeDocumentTypes::types();
}

void PiedadeDocumentSelectorState::select(const QVariant &value)
{
    const std::optional<PiedadeDocumentType> type = PiedadeDocumentTypes::typeFrom(value);
    if (!type)
        return;
    selected_ = type;
    // Emptied before the signals, so a listener on `chosen` already finds the description blank.
    // Choosing "Outros" again keeps what was typed.
    if (*type != PiedadeDocumentType::outros && labelController_)
        labelController_->setProperty("text", QString());
    emit changed();
    emit chosen(PiedadeDocumentTypes::of(type));
}

QString PiedadeDocumentSelectorState::descriptionError(const QString &text)
{
    // The normaliser used for naming decides, so the field accepts exactly the texts it can turn
    // into a label.
    return PiedadeNaming::normalizeCustomLabel(text) ? QString() : kMissingDescription;
}

QUrl PiedadeDocumentSelectorState::sheetContent()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/piedade/PiedadeDocumentSheet.qml"));
}

QVariantMap PiedadeDocumentSelectorState::sheetRequest()
{
    // The request carries a plain pointer to this state and does not own it, so the state must
    // live as long as the sheet uses it.
    return {{QStringLiteral("kind"), QStringLiteral("sheet")},
            {QStringLiteral("content"), sheetContent()},
            {QStringLiteral("contentProperties"),
             QVariantMap{{QStringLiteral("selector"), QVariant::fromValue<QObject *>(this)}}}};
}

} // namespace paginor
