/*
 * Presents saved files as rows and gives QML the complete record of a row on demand. setFiles() is
 * the only way in: it pairs each file with an optional part count and lets applyRows() bring rows_
 * in line. data() and get() answer from those rows, while files() returns the plain list.
 */
#include "presentation/models/file_list_model.h"

#include "presentation/models/file_record.h"
#include "presentation/models/part_counts.h"

namespace paginor {

FileListModel::FileListModel(bool countsParts, QObject *parent)
    : KeyedListModel(parent)
    , countsParts_(countsParts)
{ }

void FileListModel::setFiles(const QList<PdfFileInfo> &files)
{
    QList<Row> next;
    next.reserve(files.size());
    if (countsParts_) {
        // Built from the whole list before any row, since a file's total depends on the other
        // files.
        const PartCounts counts(files);
        for (const PdfFileInfo &file : files)
            next.append(Row{file, counts.totalPartsFor(file)});
    } else {
        for (const PdfFileInfo &file : files)
            next.append(Row{file, std::nullopt});
    }
    // Stored before applyRows(), so that a slot run by its signals already sees the new files().
    files_ = files;
    // The part count takes part in the row comparison, so a new total sends dataChanged even for a
    // file that is itself unchanged.
    applyRows(rows_, next, [](const Row &row) { return row.file.path; });
}

const QList<PdfFileInfo> &FileListModel::files() const
{
    return files_;
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size())
        return {};
    const Row &row = rows_.at(index.row());
    switch (role) {
    case FileRole:
        return FileRecord::toMap(row.file);
    case PathRole:
        return row.file.path;
    case Qt::DisplayRole:
    case NameRole:
        return row.file.name;
    case DisplayNameRole:
        return row.file.displayName();
    case IsPiedadeRole:
        return row.file.isPiedade;
    case TotalPartsRole:
        // An empty variant means no count, which QML can tell from a count of 0.
        return row.totalParts ? QVariant(*row.totalParts) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> FileListModel::roleNames() const
{
    return {
        {FileRole, "file"},           {PathRole, "path"},
        {NameRole, "name"},           {DisplayNameRole, "displayName"},
        {IsPiedadeRole, "isPiedade"}, {TotalPartsRole, "totalParts"},
    };
}

QVariantMap FileListModel::get(int row) const
{
    // A control may hold a row number that no longer exists; it gets an empty map.
    if (row < 0 || row >= rows_.size())
        return {};
    return FileRecord::toMap(rows_.at(row).file);
}

} // namespace paginor
