#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// Where a menu opened from a control stands along the window's width, and how wide it is: as
// wide as its widest entry, so that no entry is cut, and no wider than the window less its
// margins; starting under the control's left edge where it fits, else ending under its right
// edge (a control at the window's right side grows its menu to the left), or the other way
// round for a menu that `endFirst` (one that grows into its row), and never past the margins. The menu opens under the
// control; Qt turns it upwards where there is no room below.
class MenuPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MenuPlacement(QObject *parent = nullptr);

    // `windowWidth` 0 (not known yet) caps nothing.
    Q_INVOKABLE static qreal width(qreal widestEntry, qreal windowWidth, qreal margin);
    // In the window's coordinates: the control spans `openerLeft` to `openerRight`.
    Q_INVOKABLE static qreal x(qreal openerLeft, qreal openerRight, qreal menuWidth, qreal windowWidth, qreal margin,
                               bool endFirst = false);
};

} // namespace paginor
