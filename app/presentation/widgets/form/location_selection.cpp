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

void LocationSelection::start(const QString &initialType)
{
    LocationType type = LocationType::fromName(initialType).value_or(LocationType::casaDeOracao);
    if (type == LocationType::piedade && !allowPiedade_)
        type = LocationType::casaDeOracao;
    selected_ = type;
    emit changed();
}

void LocationSelection::choose(const QString &type)
{
    const std::optional<LocationType> chosenType = LocationType::fromName(type);
    if (!chosenType || !FormOptions::locationSegments(allowPiedade_).contains(*chosenType))
        return;
    selected_ = *chosenType;
    emit changed();
    emit chosen(selected_.name());
}

QVariantList LocationSelection::segments() const
{
    QVariantList segments;
    for (LocationType type : FormOptions::locationSegments(allowPiedade_)) {
        segments.append(QVariantMap{{QStringLiteral("value"), type.name()},
                                    {QStringLiteral("label"), FormOptions::locationLabel(type)},
                                    {QStringLiteral("icon"), allowPiedade_ ? QString() : iconOf(type)}});
    }
    return segments;
}

} // namespace paginor
