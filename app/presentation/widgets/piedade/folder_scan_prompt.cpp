/*
 * Runs choosing and scanning as one coroutine and turns a folder-import failure into a message.
 * The context is passed by value because the screen may close while the chooser is open; its
 * guarded pointer then reads null. The service, messages and navigator are plain pointers and must
 * outlive the prompt.
 */
#include "presentation/widgets/piedade/folder_scan_prompt.h"

#include "domain/repositories/folder_import_exception.h"
#include "infrastructure/services/folder_import/folder_import_service.h"
#include "presentation/navigation/navigator.h"
#include "presentation/widgets/common/transient_message_queue.h"

namespace paginor {

bool FolderScanContext::isShown() const
{
    // Without a navigator the screen counts as shown; with one, a destroyed screen does not.
    return !navigator || (screen && navigator->isShown(screen.data()));
}

QString FolderScanPrompt::messageFor(FolderImportError error)
{
    switch (error) {
    case FolderImportError::empty:
        return kEmpty;
    case FolderImportError::tooMany:
        return kTooMany;
    case FolderImportError::unreadable:
        return kUnreadable;
    // Shares the return after the switch, which also gives any unlisted value a text.
    case FolderImportError::unavailable:
        break;
    }
    return kUnavailable;
}

QCoro::Task<std::optional<FolderScan>> FolderScanPrompt::pickFolderScan(FolderScanContext context)
{
    std::optional<FolderImportError> failure;
    try {
        // A host without folder import takes the same path as a failed import.
        if (!context.service)
            throw FolderImportException(FolderImportError::unavailable);
        const std::optional<QString> folder = co_await context.service->pickFolder();
        if (!folder)
            co_return std::nullopt;
        co_return co_await context.service->scan(*folder);
    } catch (const FolderImportException &error) {
        failure = error.kind();
    }
    // Both ways through the try block return, so `failure` holds a value here.
    if (context.messages && context.isShown())
        context.messages->show(messageFor(*failure));
    co_return std::nullopt;
}

FolderScanPrompt::Picker FolderScanPrompt::pickerFor(FolderScanContext context)
{
    return [context] { return pickFolderScan(context); };
}

} // namespace paginor
