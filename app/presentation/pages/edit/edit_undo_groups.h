#pragma once

#include "domain/entities/page_edits.h"

#include <QList>
#include <QString>

namespace paginor {

// The page editor's own undo: the edits each page had before an action of the screen, one
// group an action, newest last. Each group keeps a serial, so that an undo finds its group
// again after edits made meanwhile pushed newer ones or deletes dropped some of its entries.
class EditUndoGroups
{
public:
    // One page's edits before an action.
    struct Entry
    {
        QString pageId;
        PageEdits before;
        bool operator==(const Entry &) const = default;
    };
    // The entries of one action, undone together.
    struct Group
    {
        quint64 serial = 0;
        QList<Entry> entries;
    };

    bool isEmpty() const { return groups_.isEmpty(); }
    const QList<Group> &groups() const { return groups_; }
    // The newest group; there must be one.
    const Group &last() const { return groups_.last(); }

    // `entries` as the newest group; nothing for none.
    void push(QList<Entry> entries);
    // Drops every entry of the page, and the groups it leaves empty.
    void forget(const QString &pageId);
    // Drops the `restored` entries from the group of `serial`, wherever it stands now, and the
    // group once it is empty.
    void dropRestored(quint64 serial, const QList<Entry> &restored);

private:
    QList<Group> groups_;
    quint64 lastSerial_ = 0;
};

} // namespace paginor
