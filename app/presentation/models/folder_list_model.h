#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The folders of one level of the home browser (localities, departments, years or months),
// keyed by their label; `value` is what opening the folder takes (the year as a number).
// The base is named whole: QML's type registry finds a base by the name written here.
class FolderListModel : public paginor::KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { TitleRole = Qt::UserRole + 1, ValueRole };

    using KeyedListModel::KeyedListModel;

    void setTitles(const QStringList &titles);
    void setYears(const QList<int> &years);
    QStringList titles() const;
    // The years of a years level; empty for the other levels.
    QList<int> years() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        QString title;
        QVariant value;
        bool operator==(const Row &) const = default;
    };

    QList<Row> rows_;
};

} // namespace paginor
