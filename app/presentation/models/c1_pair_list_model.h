#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

class PageImageProvider;
class PiedadeItem;
class PiedadeProvider;

// The captured fichas of a Ficha C1 batch, one row a pair in the batch's order, keyed by the
// pair: every change of the batch reaches the list as row-level removes, moves, inserts and
// changes, so the tiles keep their pictures while the fichas around them change number.
// The base is named whole: QML's type registry finds a base by the name written here.
class C1PairListModel : public paginor::KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        PairIdRole = Qt::UserRole + 1,
        FichaRole,
        FrontIdRole,
        BackIdRole,
        HasFrontRole,
        HasBackRole,
        FrontSourceRole,
        BackSourceRole,
    };

    using KeyedListModel::KeyedListModel;

    // Follows the batch (and the pages of its document session) from now on; `images` serves the pictures (none shows
    // placeholders).
    void follow(PiedadeProvider *batch, PageImageProvider *images);
    // Takes the batch's pairs as they are now.
    void refresh();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Side
    {
        QString itemId;
        // The page's picture ("image://pages/..."), empty while the page has none.
        QString source;
        bool operator==(const Side &) const = default;
    };
    struct Row
    {
        QString pairId;
        int ficha = 0;
        // An absent side has no item id.
        Side front;
        Side back;
        bool operator==(const Row &) const = default;
    };
    const QList<Row> &rows() const { return rows_; }

private:
    Side sideOf(const std::optional<PiedadeItem> &item) const;

    QPointer<PiedadeProvider> batch_;
    PageImageProvider *images_ = nullptr;
    QMetaObject::Connection subscription_;
    QList<Row> rows_;
};

} // namespace paginor
