#pragma once

#include <QIdentityProxyModel>

namespace paginor {

// The file chooser's columns over its QFileSystemModel, with the size and the modification
// date written in the program's locale: the model writes them in the system's (English under
// a desktop that sets no language), whatever the program's own locale is.
class FileChooserColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int sizeColumn = 1;
    static constexpr int modifiedColumn = 3;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace paginor
