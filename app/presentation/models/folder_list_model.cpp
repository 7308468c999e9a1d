/*
 * Holds one level of folders as rows of a label and a value. setTitles() and setYears() each
 * replace the level through applyRows() and differ in the value's type, text or int. years()
 * relies on that type to recognise a level of years.
 */
#include "presentation/models/folder_list_model.h"

namespace paginor {

void FolderListModel::setTitles(const QStringList &titles)
{
    QList<Row> next;
    next.reserve(titles.size());
    for (const QString &title : titles)
        next.append(Row{title, title});
    applyRows(rows_, next, [](const Row &row) { return row.title; });
}

void FolderListModel::setYears(const QList<int> &years)
{
    QList<Row> next;
    next.reserve(years.size());
    // The year 2020 becomes the label "2020", which is also the row's key, with the int 2020 as
    // its value.
    for (int year : years)
        next.append(Row{QString::number(year), year});
    applyRows(rows_, next, [](const Row &row) { return row.title; });
}

QStringList FolderListModel::titles() const
{
    QStringList titles;
    titles.reserve(rows_.size());
    for (const Row &row : rows_)
        titles.append(row.title);
    return titles;
}

QList<int> FolderListModel::years() const
{
    QList<int> years;
    for (const Row &row : rows_) {
        // The stored type decides, not the text: toInt() alone would also turn a title such as
        // "12" into a year.
        if (row.value.typeId() == QMetaType::Int)
            years.append(row.value.toInt());
    }
    return years;
}

int FolderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant FolderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size())
        return {};
    const Row &row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case ValueRole:
        // Goes out with its own type, so QML receives a number for a year and a string for other
        // folders.
        return row.value;
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderListModel::roleNames() const
{
    return {{TitleRole, "title"}, {ValueRole, "value"}};
}

} // namespace paginor
