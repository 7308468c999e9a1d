#include "presentation/widgets/common/file_chooser_columns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace paginor {

QVariant FileChooserColumns::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case sizeColumn:
        // Folders have no size shown.
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source));
    case modifiedColumn:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace paginor
