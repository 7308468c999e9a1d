/*
 * Finds screens by scanning the rows in their given order, so the first match wins, and answers
 * null or an empty optional when nothing matches.
 */
#include "presentation/navigation/route_table.h"

namespace paginor {

RouteTable::RouteTable(std::vector<RouteRow> rows)
    : rows_(std::move(rows))
{ }

// The pointer leads into rows_, so it holds only while this table keeps its rows.
const RouteRow *RouteTable::find(Route route) const
{
    for (const RouteRow &row : rows_) {
        if (row.route == route)
            return &row;
    }
    return nullptr;
}

std::optional<Route> RouteTable::routeOf(const QUrl &file) const
{
    for (const RouteRow &row : rows_) {
        if (row.file == file)
            return row.route;
    }
    return std::nullopt;
}

} // namespace paginor
