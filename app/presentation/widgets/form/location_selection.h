#pragma once

#include "domain/entities/location_type.h"
#include "presentation/widgets/form/location_types.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// The location segments of the form and the one chosen. The chosen type is taken from the
// form once, when the selector is made; a stored batch choice shows as "Casa de Oração" when
// the batch is not allowed. Without the batch segment the first two carry icons and the
// chosen one a check mark; with it, none does.
class LocationSelection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allowPiedade READ allowPiedade WRITE setAllowPiedade NOTIFY changed)
    Q_PROPERTY(paginor::LocationTypes::Type selectedType READ selectedTypeValue NOTIFY changed)
    // {value: a LocationTypes value, name: its value name, label, icon} per segment, in order;
    // icon "" when none.
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
    Q_PROPERTY(bool showsCheckMark READ showsCheckMark NOTIFY changed)

public:
    explicit LocationSelection(QObject *parent = nullptr);

    // The form's type (a LocationTypes value); one without a segment here starts on
    // "casaDeOracao".
    Q_INVOKABLE void start(int initialType);
    // A tap on a segment (a LocationTypes value): reported through `chosen` once the choice
    // moved; a number no segment has changes nothing.
    Q_INVOKABLE void choose(int type);

    bool allowPiedade() const { return allowPiedade_; }
    void setAllowPiedade(bool allow);
    LocationType selectedType() const { return selected_; }
    LocationTypes::Type selectedTypeValue() const { return LocationTypes::of(selected_); }
    QVariantList segments() const;
    bool showsCheckMark() const { return !allowPiedade_; }

signals:
    void changed();
    void chosen(paginor::LocationTypes::Type type);

private:
    // The type if it has a segment here.
    std::optional<LocationType> offered(int type) const;

    bool allowPiedade_ = false;
    LocationType selected_ = LocationType::casaDeOracao;
};

} // namespace paginor
