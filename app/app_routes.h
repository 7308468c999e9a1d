#pragma once

#include "presentation/navigation/route_table.h"

namespace paginor {

class PaginorApp;

// The run's screens: every route's QML file and the factory that hands its controller the
// root's services. A new screen is one row here.
RouteTable appRoutes(PaginorApp &root);

} // namespace paginor
