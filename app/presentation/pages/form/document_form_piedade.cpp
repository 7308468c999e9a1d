// The form's Piedade branch: the batch's form (department "Piedade", the chosen type) and the
// session it starts, then the capture of its first documents.
#include "presentation/pages/form/document_form_controller.h"

#include "core/utils/ignoring_failure.h"
#include "core/utils/white_space.h"
#include "domain/repositories/preference_table.h"
#include "presentation/navigation/navigator.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/piedade_provider.h"

namespace paginor {

// Both ways into a batch build their form here: a submitted type, or nullopt when a folder of
// mixed types is imported.
DocumentFormData DocumentFormController::piedadeFormData(std::optional<PiedadeDocumentType> type) const
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = month_;
    fields.year = year_;
    fields.locationType = LocationType::piedade;
    fields.filePrefix = preference::defaultFilePrefix();
    fields.useNaturalFileName = false;
    fields.piedadeType = type;
    // Comparing an empty optional with a value gives false, so a mixed batch skips the label just
    // as the other types do.
    if (type == PiedadeDocumentType::outros)
        fields.piedadeCustomLabel = WhiteSpace::trim(piedadeDescription_.text());
    return DocumentFormData(std::move(fields));
}

// Callers must have checked piedade_ first, since it is used here without a test.
void DocumentFormController::startPiedadeSession(std::optional<PiedadeDocumentType> type)
{
    DocumentFormData form = piedadeFormData(type);
    // Only the location type and the competency are remembered for a batch.
    ignoringFailure(app_->saveLocationType(LocationType::piedade));
    ignoringFailure(app_->saveCompetency(month_, year_));
    piedade_->startSession(std::move(form), app_->piedadeCover(), app_->piedadeFormat(), app_->piedadeC1Merged());
}

void DocumentFormController::submitPiedade()
{
    // The flag is set before changed() is emitted, so whoever reads it on that signal already sees
    // the missing type. Nothing has been saved or started at this point.
    if (!piedadeType_) {
        typeMissing_ = true;
        emit changed();
        showFormError(kNoPiedadeType);
        return;
    }
    if (!piedade_)
        return;
    const PiedadeDocumentType type = *piedadeType_;
    // The session starts before the route is replaced, so the capture screen finds it under way.
    startPiedadeSession(type);
    // fichaC1 goes to its own capture screen where that exists; otherwise it uses the scanner like
    // the other types.
    if (type == PiedadeDocumentType::fichaC1 && screenExists(Route::c1Capture))
        navigator_->replace(Screen(Route::c1Capture, {{QStringLiteral("addingMore"), false}}));
    else
        navigator_->replace(Screen(Route::scanner, {{QStringLiteral("fromPiedadeReview"), false}}));
}

} // namespace paginor
