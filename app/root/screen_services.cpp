/*
 * Gathers the run's shared objects into the bundles that the ways back home and a capture take,
 * borrowing them from the root. Building a bundle also makes the offered objects that had no
 * earlier lookup.
 */
#include "screen_services.h"

#include "paginor_app.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/widgets/common/overlay_dialog_presenter.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QPointer>

namespace paginor {

LeaveDocumentFlows::Services leaveServices(PaginorApp &root)
{
    // The batch lookup holds a guarded pointer to the root, so it answers none once the root is
    // gone.
    return {
        .document = root.documentProvider(),
        .home = root.homeProvider(),
        .navigator = root.navigator(),
        .dialogs = root.dialogs(),
        .messages = root.messages(),
        .batch = [app = QPointer<PaginorApp>(&root)] { return app ? app->leavableBatch() : nullptr; },
    };
}

CaptureContext captureContext(PaginorApp &root, const QObject *screen)
{
    CaptureContext context;
    context.screen = screen;
    context.navigator = root.navigator();
    context.messages = root.messages();
    context.scanner = &root.scanner();
    context.fileChooser = &root.fileChooser();
    return context;
}

} // namespace paginor
