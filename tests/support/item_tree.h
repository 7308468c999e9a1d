#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

namespace paginor::test {

// The first item named `objectName` in the visual tree from `root` (itself included), breadth
// first: a repeater's or a list's items are child items of their row, not its QObject children.
inline QQuickItem *namedItem(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName)
            return item;
        pending << item->childItems();
    }
    return nullptr;
}

} // namespace paginor::test
