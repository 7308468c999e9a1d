/*
 * Builds leave flows for parts of a screen from one stored set of services, which each new object
 * receives as a copy.
 */
#include "presentation/widgets/common/leave_flows_maker.h"

#include "presentation/application_objects.h"

#include <QJSEngine>

namespace paginor {

LeaveFlowsMaker::LeaveFlowsMaker(LeaveDocumentFlows::Services services, QObject *parent)
    : QObject(parent)
    , services_(std::move(services))
{ }

LeaveDocumentFlows *LeaveFlowsMaker::makeFor(QObject *part) const
{
    auto *flows = new LeaveDocumentFlows(services_, part);
    // The parent deletes the flows, so the script engine must not collect them.
    QJSEngine::setObjectOwnership(flows, QJSEngine::CppOwnership);
    return flows;
}

LeaveFlowsMaker *LeaveFlowsMakerForeign::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::leaveFlows);
}

} // namespace paginor
