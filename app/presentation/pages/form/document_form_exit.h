#pragma once

#include "core/utils/value_names.h"
#include "domain/entities/document_form_data.h"
#include "presentation/navigation/navigator.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace paginor {

// How the document form's route ends when it hands the user back to the home screen with
// something to do: only when the user chose to go on with the stored draft. Every other way
// out of the form answers none.
enum class DocumentFormExit { continueDraft };
inline constexpr ValueNames<DocumentFormExit, 1> documentFormExitNames = {{
    {DocumentFormExit::continueDraft, u"continueDraft"},
}};

// The form for a new document (no form) or for correcting the naming of the loaded PDFs.
// `deferDraftConflict`: a stored draft is settled when a new document is submitted.
Screen documentFormScreen(const std::optional<DocumentFormData> &form, bool deferDraftConflict);

// The value the form's route answers for an exit ("continueDraft").
QVariant documentFormExitValue(DocumentFormExit exit);
// The exit a route answered, or none for any other value.
std::optional<DocumentFormExit> documentFormExitFrom(const QVariant &routeResult);

} // namespace paginor
