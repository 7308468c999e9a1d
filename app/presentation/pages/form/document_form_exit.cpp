#include "presentation/pages/form/document_form_exit.h"

#include <QJsonObject>

namespace paginor {

namespace {

const QString kContinueDraft = QStringLiteral("continueDraft");

} // namespace

Screen documentFormScreen(const std::optional<DocumentFormData> &form, bool deferDraftConflict)
{
    const QVariant formValue = form ? QVariant(form->toJson().toQJsonValue().toObject().toVariantMap()) : QVariant();
    return Screen(Route::documentForm, {{QStringLiteral("formData"), formValue},
                                            {QStringLiteral("deferDraftConflict"), deferDraftConflict}});
}

QVariant documentFormExitValue(DocumentFormExit exit)
{
    switch (exit) {
    case DocumentFormExit::continueDraft: return kContinueDraft;
    }
    return {};
}

std::optional<DocumentFormExit> documentFormExitFrom(const QVariant &routeResult)
{
    if (routeResult.typeId() == QMetaType::QString && routeResult.toString() == kContinueDraft)
        return DocumentFormExit::continueDraft;
    return std::nullopt;
}

} // namespace paginor
