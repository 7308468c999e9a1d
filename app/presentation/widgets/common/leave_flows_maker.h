#pragma once

#include "presentation/widgets/common/leave_document_flows.h"

#include <QObject>

namespace paginor {

// Makes the ways back home of a screen's parts (its home button), over the services it was
// given. Offered to QML as `LeaveFlows` by the composition root.
class LeaveFlowsMaker : public QObject
{
    Q_OBJECT

public:
    explicit LeaveFlowsMaker(LeaveDocumentFlows::Services services, QObject *parent = nullptr);

    // Flows made as a child of `part`, so that they name its screen and go with it.
    Q_INVOKABLE paginor::LeaveDocumentFlows *makeFor(QObject *part) const;

private:
    LeaveDocumentFlows::Services services_;
};

} // namespace paginor
