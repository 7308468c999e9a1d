/*
 * Keeps the selected ids in a list without duplicates and finds positions by looking them up in
 * whatever page order the caller passes. Changes end in `settle`, which updates the mode flag
 * before it notifies, so a listener on `changed` reads a consistent state. The queries never alter
 * the list: an id whose page is gone stays selected until a call such as `retainOnly` drops it.
 */
#include "presentation/widgets/pages/page_selection_controller.h"

#include <QSet>

namespace paginor {

PageSelectionController::PageSelectionController(QObject *parent)
    : QObject(parent)
{ }

void PageSelectionController::start(const QString &id)
{
    selectOnly({id});
}

void PageSelectionController::toggle(const QString &id)
{
    // The removal doubles as the membership test, and taking out one copy is enough because no id
    // is stored twice.
    if (!selectedIds_.removeOne(id))
        selectedIds_.append(id);
    settle();
}

void PageSelectionController::clear()
{
    selectedIds_.clear();
    settle();
}

void PageSelectionController::selectOnly(const QStringList &ids)
{
    selectedIds_.clear();
    // Repeated ids keep their first place: b, a, b becomes b, a.
    for (const QString &id : ids)
        addUnique(id);
    settle();
}

void PageSelectionController::retainOnly(const QStringList &ids)
{
    const QSet<QString> present(ids.cbegin(), ids.cend());
    const qsizetype before = selectedIds_.size();
    selectedIds_.removeIf([&present](const QString &id) { return !present.contains(id); });
    // Filtering can only shrink the list, so an equal size means nothing was dropped.
    if (selectedIds_.size() != before)
        settle();
}

bool PageSelectionController::contains(const QString &id) const
{
    return selectedIds_.contains(id);
}

QList<int> PageSelectionController::indicesIn(const QStringList &pageIds) const
{
    // A set, so that the selection is not searched again for each page. The result follows the
    // page order: c, a selected in a, b, c gives 0, 2.
    const QSet<QString> selected(selectedIds_.cbegin(), selectedIds_.cend());
    QList<int> indices;
    for (int i = 0; i < pageIds.size(); ++i) {
        if (selected.contains(pageIds[i]))
            indices.append(i);
    }
    return indices;
}

std::optional<int> PageSelectionController::insertionIndexIn(const QStringList &pageIds) const
{
    if (selectedIds_.size() != 1)
        return std::nullopt;
    const qsizetype position = pageIds.indexOf(selectedIds_.first());
    if (position < 0)
        return std::nullopt;
    // One past the page found: position 2 gives 3, and the last page gives the page count.
    return int(position) + 1;
}

int PageSelectionController::insertionIndexOrNone(const QStringList &pageIds) const
{
    // A real answer is at least 1, so -1 cannot be mistaken for one.
    return insertionIndexIn(pageIds).value_or(-1);
}

void PageSelectionController::addUnique(const QString &id)
{
    if (!selectedIds_.contains(id))
        selectedIds_.append(id);
}

void PageSelectionController::settle()
{
    isActive_ = !selectedIds_.isEmpty();
    emit changed();
}

} // namespace paginor
