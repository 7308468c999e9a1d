/*
 * Packs the form's input into route arguments and turns its exit into a name and back, so
 * navigation carries plain variants rather than C++ types.
 */
#include "presentation/pages/form/document_form_exit.h"

#include <QJsonObject>

namespace paginor {

Screen documentFormScreen(const std::optional<DocumentFormData> &form, bool deferDraftConflict)
{
    // No form becomes an invalid variant rather than an empty map, so the two cases stay distinct.
    const QVariant formValue = form ? QVariant(form->toJson().toQJsonValue().toObject().toVariantMap()) : QVariant();
    return Screen(
        Route::documentForm,
        {{QStringLiteral("formData"), formValue}, {QStringLiteral("deferDraftConflict"), deferDraftConflict}});
}

QVariant documentFormExitValue(DocumentFormExit exit)
{
    return nameOf(documentFormExitNames, exit);
}

std::optional<DocumentFormExit> documentFormExitFrom(const QVariant &routeResult)
{
    if (routeResult.typeId() != QMetaType::QString)
        return std::nullopt;
    return valueNamed(documentFormExitNames, routeResult.toString());
}

} // namespace paginor
