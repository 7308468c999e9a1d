#pragma once

#include "presentation/widgets/common/leave_document_flows.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// Makes the ways back home of a screen's parts (its home button), over the services it was
// given. QML reaches the application's one as `LeaveFlows`.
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

// Offers the maker of the application object serving the engine to QML as `LeaveFlows` (see
// StackNavigatorForeign for why the factory sits on a foreign wrapper).
struct LeaveFlowsMakerForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::LeaveFlowsMaker)
    QML_NAMED_ELEMENT(LeaveFlows)
    QML_SINGLETON

public:
    static LeaveFlowsMaker *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
};

} // namespace paginor
