/*
 * Keeps the chosen location type and builds the segment list that QML shows. Numbers from QML pass
 * through offered(), which admits only types that have a segment under the current allowPiedade_.
 * start() replaces a rejected number with a default and emits only changed, while choose() ignores
 * it and otherwise emits chosen as well.
 */
#include "presentation/widgets/form/location_selection.h"

#include "domain/entities/form_options.h"

#include <QVariantMap>

namespace paginor {

namespace {

QString iconOf(LocationType type)
{
    switch (type) {
    case LocationType::casaDeOracao:
        return QStringLiteral("home");
    case LocationType::outros:
        return QStringLiteral("location_city");
    case LocationType::piedade:
        break;
    }
    return {};
}

} // namespace

LocationSelection::LocationSelection(QObject *parent)
    : QObject(parent)
{ }

void LocationSelection::setAllowPiedade(bool allow)
{
    if (allowPiedade_ == allow)
        return;
    allowPiedade_ = allow;
    emit changed();
}

std::optional<LocationType> LocationSelection::offered(int type) const
{
    // Two tests are needed: the number must belong to a type, and that type must be among the
    // segments offered now.
    const std::optional<LocationType> known = LocationTypes::domainOf(type);
    if (!known || !FormOptions::locationSegments(allowPiedade_).contains(*known))
        return std::nullopt;
    return known;
}

void LocationSelection::start(int initialType)
{
    selected_ = offered(initialType).value_or(LocationType::casaDeOracao);
    emit changed();
}

void LocationSelection::choose(int type)
{
    const std::optional<LocationType> chosenType = offered(type);
    if (!chosenType)
        return;
    // Stored before either signal, so handlers already read the new type. Choosing the current
    // segment again still emits both.
    selected_ = *chosenType;
    emit changed();
    emit chosen(LocationTypes::of(selected_));
}

QVariantList LocationSelection::segments() const
{
    QVariantList segments;
    for (LocationType type : FormOptions::locationSegments(allowPiedade_)) {
        // One flag empties the icons of all segments together, so they never appear on just some
        // of them.
        segments.append(QVariantMap{{QStringLiteral("value"), int(LocationTypes::of(type))},
                                    {QStringLiteral("name"), type.name()},
                                    {QStringLiteral("label"), FormOptions::locationLabel(type)},
                                    {QStringLiteral("icon"), allowPiedade_ ? QString() : iconOf(type)}});
    }
    return segments;
}

} // namespace paginor
