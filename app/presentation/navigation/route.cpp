/*
 * Converts routes to and from their enumerator names through the enum's meta-object, so no
 * separate name table is kept.
 */
#include "presentation/navigation/route.h"

#include <QMetaEnum>

namespace paginor::Routes {

QString nameOf(Route route)
{
    return QString::fromLatin1(QMetaEnum::fromType<Route>().valueToKey(int(route)));
}

std::optional<Route> fromName(const QString &name)
{
    // Tells an unknown name apart from a real value, since keyToValue answers -1 on failure.
    bool found = false;
    const int value = QMetaEnum::fromType<Route>().keyToValue(name.toLatin1().constData(), &found);
    if (!found)
        return std::nullopt;
    return Route(value);
}

} // namespace paginor::Routes
