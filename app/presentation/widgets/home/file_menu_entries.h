#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// The options menus of the home screen's file rows, entry by entry: an action the screen
// does not give is left out, and batch (Piedade) files are never edited or split. Each entry
// is {value: its Action, name: the action's name ("open"), label, icon, destructive}.
class FileMenuEntries : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What an entry does; the row compares the chosen entry's value with these.
    enum class Action { Open, Edit, Split, Share, Reveal, Delete };
    Q_ENUM(Action)

    using QObject::QObject;
    static FileMenuEntries *create(QQmlEngine *, QJSEngine *) { return new FileMenuEntries; }

    // A file row or a recent card: open, edit, split, share, reveal, delete.
    Q_INVOKABLE static QVariantList forFile(bool isPiedade, bool hasEdit, bool hasSplit, bool hasShare, bool hasReveal);
    // A search hit: open, share, reveal.
    Q_INVOKABLE static QVariantList forSearchHit(bool hasShare, bool hasReveal);
};

} // namespace paginor
