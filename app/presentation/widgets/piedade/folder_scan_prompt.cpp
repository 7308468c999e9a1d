#include "presentation/widgets/piedade/folder_scan_prompt.h"

#include "domain/repositories/folder_import_exception.h"
#include "infrastructure/services/folder_import/folder_import_service.h"
#include "paginor_app.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QVariant>

namespace paginor {

bool FolderScanContext::isShown() const
{
    return !navigator || (screen && navigator->isShown(screen.data()));
}

FolderScanPrompt::FolderScanPrompt(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

QString FolderScanPrompt::messageFor(FolderImportError error)
{
    switch (error) {
    case FolderImportError::empty: return kEmpty;
    case FolderImportError::tooMany: return kTooMany;
    case FolderImportError::unreadable: return kUnreadable;
    case FolderImportError::unavailable: break;
    }
    return kUnavailable;
}

QCoro::Task<std::optional<FolderScan>> FolderScanPrompt::pickFolderScan(FolderScanContext context)
{
    std::optional<FolderImportError> failure;
    try {
        if (!context.service)
            throw FolderImportException(FolderImportError::unavailable);
        const std::optional<QString> folder = co_await context.service->pickFolder();
        if (!folder)
            co_return std::nullopt;
        co_return co_await context.service->scan(*folder);
    } catch (const FolderImportException &error) {
        failure = error.kind();
    }
    if (context.messages && context.isShown())
        context.messages->show(messageFor(*failure));
    co_return std::nullopt;
}

FolderScanContext FolderScanPrompt::contextFor(const QObject *screen)
{
    FolderScanContext context;
    context.screen = screen;
    if (PaginorApp *root = PaginorApp::current()) {
        context.service = root->folderImport();
        context.messages = root->messages();
        context.navigator = root->navigator();
    }
    return context;
}

QCoro::QmlTask FolderScanPrompt::pick()
{
    const auto run = [](FolderScanContext context) -> QCoro::Task<QVariant> {
        const std::optional<FolderScan> scan = co_await pickFolderScan(std::move(context));
        if (!scan)
            co_return QVariant();
        co_return QVariant(scan->paths);
    };
    return run(contextFor(this));
}

} // namespace paginor
