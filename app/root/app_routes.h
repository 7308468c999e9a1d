#pragma once

#include "presentation/navigation/route_table.h"

#include <QVariantMap>

namespace paginor {

class PaginorApp;

// The run's screens: every route's QML file and the factory that hands its controller the
// root's services. A new screen is one row here.
RouteTable appRoutes(PaginorApp &root);

// The frame's first screen is no route: the frame takes the controllers of the update prompt
// (`upgradeAlert`) and of the start-up gate (`startGate`) as its initial properties. They are
// children of `owner`.
QVariantMap firstScreenControllers(PaginorApp &root, QObject *owner);

} // namespace paginor
