#pragma once

#include "presentation/widgets/common/leave_document_flows.h"
#include "presentation/widgets/scanner/capture_context.h"

namespace paginor {

class PaginorApp;

// The run's services as the screens' helpers take them.

// The ways back home over the run's document, home list, window and batch; the batch is
// looked up at each use, as it is made only once the batch mode is used.
LeaveDocumentFlows::Services leaveServices(PaginorApp &root);
// The run's services for a capture started from `screen`. Desktop hosts have no camera or
// gallery picker.
CaptureContext captureContext(PaginorApp &root, const QObject *screen);

} // namespace paginor
