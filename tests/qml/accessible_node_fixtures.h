#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace paginor::test {

// What a screen reader reads of an item through Qt's accessibility interfaces (not the
// Accessible attached properties, which a node of its own may not answer with), and a value
// set the way it sets one.
class AccessibleNodeFixtures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString name(QObject *item) const;
    Q_INVOKABLE QString description(QObject *item) const;
    // A QAccessible::Role; -1 when the item is not in the accessibility tree.
    Q_INVOKABLE int role(QObject *item) const;
    // The states a screen reader reads of a choice: {checkable, checked, selected, focused};
    // empty when the item is not in the accessibility tree.
    Q_INVOKABLE QVariantMap states(QObject *item) const;
    // {current, minimum, maximum, step}, or empty without a value.
    Q_INVOKABLE QVariantMap value(QObject *item) const;
    // False without a value.
    Q_INVOKABLE bool setValue(QObject *item, double value) const;
};

} // namespace paginor::test
