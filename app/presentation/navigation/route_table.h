#pragma once

#include "presentation/navigation/route.h"

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace paginor {

// Makes a screen's controller, with every service it needs, as a child of the screen being
// built (so that it names the screen when it asks whether it is shown). `arguments` are the
// values the screen is opened with.
using ControllerFactory = std::function<QObject *(QObject *screen, const QVariantMap &arguments)>;

// One screen: its name, its QML file and the factory of its controller (none for a screen
// without one). The screen takes the controller as its `controller` property.
struct RouteRow
{
    Route route;
    QUrl file;
    ControllerFactory makeController;
};

// The screens the navigator builds.
class RouteTable
{
public:
    RouteTable() = default;
    explicit RouteTable(std::vector<RouteRow> rows);

    const RouteRow *find(Route route) const;
    // The route whose screen lives in `file`.
    std::optional<Route> routeOf(const QUrl &file) const;
    const std::vector<RouteRow> &rows() const { return rows_; }

private:
    std::vector<RouteRow> rows_;
};

} // namespace paginor
