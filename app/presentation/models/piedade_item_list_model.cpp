#include "presentation/models/piedade_item_list_model.h"

namespace paginor {

void PiedadeItemListModel::update(const QList<PiedadeCardRow> &rows)
{
    applyRows(rows_, rows, [](const PiedadeCardRow &row) { return row.itemId; });
}

int PiedadeItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant PiedadeItemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PiedadeCardRow &row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return row.label;
    case ItemIdRole:
        return row.itemId;
    case PositionRole:
        return row.position;
    case PositionLabelRole:
        return row.positionLabel;
    case IssueNameRole:
        return row.issueName;
    case IssueMessageRole:
        return row.issueMessage;
    case ProposedNameRole:
        return row.proposedName;
    case ThumbnailSourceRole:
        return row.thumbnailSource;
    case TypeNameRole:
        return row.typeName;
    case SideNameRole:
        return row.sideName;
    case CustomLabelRole:
        return row.customLabel;
    case ProntuarioRole:
        return row.prontuario;
    case NumeroRole:
        return row.numero;
    case ShowNumeroRole:
        return row.showNumero;
    case ShowTypeSelectorRole:
        return row.showTypeSelector;
    case ShowLabelFieldRole:
        return row.showLabelField;
    case CanSwapRole:
        return row.canSwap;
    case CanSaveAsSequenceRole:
        return row.canSaveAsSequence;
    case CanUndoSequenceRole:
        return row.canUndoSequence;
    case CanPairWithNextRole:
        return row.canPairWithNext;
    case DeletesPairRole:
        return row.deletesPair;
    case InMergedPairRole:
        return row.inMergedPair;
    case BackOfMergedPairRole:
        return row.backOfMergedPair;
    default:
        return {};
    }
}

QHash<int, QByteArray> PiedadeItemListModel::roleNames() const
{
    return {
        {ItemIdRole, "itemId"},
        {LabelRole, "label"},
        {PositionRole, "position"},
        {PositionLabelRole, "positionLabel"},
        {IssueNameRole, "issueName"},
        {IssueMessageRole, "issueMessage"},
        {ProposedNameRole, "proposedName"},
        {ThumbnailSourceRole, "thumbnailSource"},
        {TypeNameRole, "typeName"},
        {SideNameRole, "sideName"},
        {CustomLabelRole, "customLabel"},
        {ProntuarioRole, "prontuario"},
        {NumeroRole, "numero"},
        {ShowNumeroRole, "showNumero"},
        {ShowTypeSelectorRole, "showTypeSelector"},
        {ShowLabelFieldRole, "showLabelField"},
        {CanSwapRole, "canSwap"},
        {CanSaveAsSequenceRole, "canSaveAsSequence"},
        {CanUndoSequenceRole, "canUndoSequence"},
        {CanPairWithNextRole, "canPairWithNext"},
        {DeletesPairRole, "deletesPair"},
        {InMergedPairRole, "inMergedPair"},
        {BackOfMergedPairRole, "backOfMergedPair"},
    };
}

} // namespace paginor
