// Importing a folder of Piedade documents from the form: the folder chosen, a batch of mixed
// types started, and its review screen in the form's place, where the import runs.
#include "presentation/pages/form/document_form_controller.h"

#include "core/utils/ignoring_failure.h"
#include "presentation/navigation/navigator.h"
#include "presentation/providers/piedade_provider.h"

namespace paginor {

void DocumentFormController::importFolder()
{
    importFolderTask();
}

QCoro::Task<void> DocumentFormController::importFolderTask()
{
    if (!hasServices() || !stillShown() || !pickFolder_ || !piedade_ || pickingFolder_)
        co_return;
    QPointer<DocumentFormController> self(this);
    pickingFolder_ = true;
    emit changed();
    const FolderScanPicker pick = pickFolder_;
    const std::optional<FolderScan> scan = co_await pick();
    if (!self || !stillShown())
        co_return;
    pickingFolder_ = false;
    emit changed();
    if (!scan || !piedade_)
        co_return;
    startPiedadeSession(std::nullopt);
    navigator_->replace(Screen(Route::piedadeReview));
    // The import runs on the review screen, which shows its progress.
    ignoringFailure(piedade_->importFolder(*scan));
}

} // namespace paginor
