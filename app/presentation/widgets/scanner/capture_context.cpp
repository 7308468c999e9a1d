#include "presentation/widgets/scanner/capture_context.h"

#include "paginor_app.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/widgets/common/transient_message_queue.h"

namespace paginor {

bool CaptureContext::isShown() const
{
    return navigator && screen && navigator->isShown(screen.data());
}

CaptureContext CaptureContext::forScreen(PaginorApp &app, const QObject *screen)
{
    CaptureContext context;
    context.screen = screen;
    context.navigator = app.navigator();
    context.messages = app.messages();
    context.scanner = &app.scanner();
    context.fileChooser = &app.fileChooser();
    return context;
}

} // namespace paginor
