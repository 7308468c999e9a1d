/*
 * Keeps undo entries in groups that are never empty, since push() refuses an empty list and both
 * removals drop a group with its last entry; serials only grow, so a held serial finds its own
 * group or none.
 */
#include "presentation/pages/edit/edit_undo_groups.h"

namespace paginor {

void EditUndoGroups::push(QList<Entry> entries)
{
    if (entries.isEmpty())
        return;
    groups_ << Group{++lastSerial_, std::move(entries)};
}

void EditUndoGroups::forget(const QString &pageId)
{
    for (Group &group : groups_)
        group.entries.removeIf([&pageId](const Entry &entry) { return entry.pageId == pageId; });
    groups_.removeIf([](const Group &group) { return group.entries.isEmpty(); });
}

void EditUndoGroups::dropRestored(quint64 serial, const QList<Entry> &restored)
{
    for (qsizetype at = 0; at < groups_.size(); ++at) {
        if (groups_[at].serial != serial)
            continue;
        // Entries match on page and edits together, so one with different edits stays.
        groups_[at].entries.removeIf([&restored](const Entry &entry) { return restored.contains(entry); });
        if (groups_[at].entries.isEmpty())
            groups_.removeAt(at);
        return;
    }
}

} // namespace paginor
