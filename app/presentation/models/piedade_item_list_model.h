#pragma once

#include "presentation/models/keyed_list_model.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// What one card of the review list shows of its item, and which of its actions it offers.
struct PiedadeCardRow
{
    QString itemId;
    QString label;
    int position = 0;
    QString positionLabel;
    // Empty when the item has none.
    QString issueName;
    QString issueMessage;
    // Empty while the item is incomplete.
    QString proposedName;
    // Empty without a picture.
    QString thumbnailSource;
    // Value names; empty when not set.
    QString typeName;
    QString sideName;
    QString customLabel;
    QString prontuario;
    QString numero;
    // The item's type has a número field.
    bool showNumero = false;
    // A mixed batch: the card offers the type selector.
    bool showTypeSelector = false;
    // A mixed batch and an item of type "outros".
    bool showLabelField = false;
    bool canSwap = false;
    bool canSaveAsSequence = false;
    bool canUndoSequence = false;
    bool canPairWithNext = false;
    bool deletesPair = false;
    bool inMergedPair = false;
    bool backOfMergedPair = false;

    friend bool operator==(const PiedadeCardRow &, const PiedadeCardRow &) = default;
};

// The cards of the review screen, keyed by item id: it follows each new list with row-level
// removes, moves, inserts and changes, so a card keeps its typed text and its focus while
// items come, go and change.
class PiedadeItemListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        LabelRole,
        PositionRole,
        PositionLabelRole,
        IssueNameRole,
        IssueMessageRole,
        ProposedNameRole,
        ThumbnailSourceRole,
        TypeNameRole,
        SideNameRole,
        CustomLabelRole,
        ProntuarioRole,
        NumeroRole,
        ShowNumeroRole,
        ShowTypeSelectorRole,
        ShowLabelFieldRole,
        CanSwapRole,
        CanSaveAsSequenceRole,
        CanUndoSequenceRole,
        CanPairWithNextRole,
        DeletesPairRole,
        InMergedPairRole,
        BackOfMergedPairRole,
    };

    using KeyedListModel::KeyedListModel;

    void update(const QList<PiedadeCardRow> &rows);
    const QList<PiedadeCardRow> &rows() const { return rows_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PiedadeCardRow> rows_;
};

} // namespace paginor
