#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace paginor {

// The keys that scroll a long text, as a browser's do: Up and Down by a line, Page Up and
// Page Down by a page less a line, Home and End to its ends.
//     Keys.onPressed: (event) => event.accepted = ScrollKeys.scroll(text, event.key, event.modifiers)
class ScrollKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal kLine = 48;

    explicit ScrollKeys(QObject *parent = nullptr);

    // Moves the flickable for one of those keys and answers true; any other key, false.
    Q_INVOKABLE static bool scroll(QQuickItem *flickable, int key, int modifiers);
};

} // namespace paginor
