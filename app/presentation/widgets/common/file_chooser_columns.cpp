/*
 * Replaces the text that a file view's cells would draw with sizes and dates formatted by the
 * default QLocale, read from the QFileSystemModel behind the index.
 */
#include "presentation/widgets/common/file_chooser_columns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace paginor {

QString FileChooserColumns::shownText(const QModelIndex &index) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
    if (!files || !index.isValid())
        return index.data().toString();
    switch (index.column()) {
    case sizeColumn:
        // Folders have no size shown.
        return files->isDir(index) ? QString() : QLocale().formattedDataSize(files->size(index));
    case modifiedColumn:
        return QLocale().toString(files->lastModified(index), QLocale::ShortFormat);
    default:
        return index.data().toString();
    }
}

void FileChooserColumns::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills `text` from the model and would otherwise overwrite
    // this one.
    option->text = shownText(index);
}

} // namespace paginor
