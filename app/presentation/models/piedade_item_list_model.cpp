/*
 * Builds the review cards from the followed batch and passes each card's actions back to it. A
 * refresh reads the batch's items, turns each listed one into a complete row and hands the new
 * list to the keyed update, while the view reads only those stored rows. The actions leave the
 * rows alone, so a change shows on the cards only after the next refresh. An item fixed under the
 * filter stays listed only if its issue was tracked while it still had it.
 */
#include "presentation/models/piedade_item_list_model.h"

#include "presentation/models/document_pages_model.h"
#include "presentation/models/piedade_document_types.h"
#include "presentation/models/piedade_issues.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/piedade_provider.h"

namespace paginor {

QString PiedadeItemListModel::positionLabelFor(int position, int total)
{
    return QStringLiteral("Documento ") + QString::number(position) + QStringLiteral(" de ") + QString::number(total);
}

QString PiedadeItemListModel::statusTextFor(const QString &issueMessage, bool hasIssue)
{
    // The flag decides, not the text: an issue with an empty message still reads "Revisar".
    if (!hasIssue)
        return QStringLiteral("OK");
    return issueMessage.isEmpty() ? QStringLiteral("Revisar") : QStringLiteral("Revisar: ") + issueMessage;
}

void PiedadeItemListModel::follow(PiedadeProvider *batch, PageImageProvider *images)
{
    // Only the pointers are stored; the rows stay as they were until the next refresh. The batch
    // pointer turns null if the batch is destroyed, but the image provider is held as a plain
    // pointer and must stay alive while it is followed.
    batch_ = batch;
    images_ = images;
}

bool PiedadeItemListModel::mixed() const
{
    return batch_ && batch_->isActive() && batch_->isMixedSession();
}

void PiedadeItemListModel::trackIssues()
{
    // Without the filter there is nothing to keep, as turning it on rebuilds the set from the
    // current issues.
    if (!onlyToReview_)
        return;
    for (const QString &id : idsToReview())
        trackedIds_.insert(id);
}

QStringList PiedadeItemListModel::idsToReview() const
{
    QStringList ids;
    if (!batch_)
        return ids;
    // Goes through the batch's items rather than the rows, so items the filter hides are found
    // too.
    for (const PiedadeItem &item : batch_->items()) {
        if (batch_->issueFor(item))
            ids.append(item.id());
    }
    return ids;
}

void PiedadeItemListModel::setOnlyToReview(bool on)
{
    // The flag and the tracked set must both be in place before the refresh, which reads them to
    // choose the rows. The signal comes last, so its listeners find the new list. Setting the same
    // value again is not skipped: a second "on" drops the items fixed since the first.
    onlyToReview_ = on;
    trackedIds_.clear();
    for (const QString &id : idsToReview())
        trackedIds_.insert(id);
    refresh();
    emit filterChanged();
}

QStringList PiedadeItemListModel::visibleIds() const
{
    QStringList ids;
    for (const PiedadeCardRow &row : rows_)
        ids.append(row.itemId);
    return ids;
}

PiedadeCardRow PiedadeItemListModel::rowFor(const PiedadeItem &item, int position, int total,
                                            const QSet<QString> &merged) const
{
    // The batch is used here without a null check; the caller must have made sure there is one.
    PiedadeCardRow row;
    row.itemId = item.id();
    row.label = item.label();
    row.position = position;
    row.positionLabel = positionLabelFor(position, total);
    // Asked once and reused below, so the message, the status and the offered actions all rest on
    // the same issue.
    const std::optional<PiedadeIssue> issue = batch_->issueFor(item);
    row.issue = issue;
    if (issue)
        row.issueMessage = issue->message();
    row.editImageName = QStringLiteral("Editar a imagem: ") + row.label + QStringLiteral(", ") + row.positionLabel;
    row.statusText = statusTextFor(row.issueMessage, issue.has_value());
    row.proposedName = batch_->proposedName(item).value_or(QString());
    if (PageImageProvider *images = images_) {
        // The item's image path serves as the page id for the image provider.
        const QString pageId = item.imagePath();
        row.thumbnailSource = images->source(pageId, DocumentPagesModel::kThumbnailKind);
        // Without a thumbnail the card falls back to the rendered page; if that is missing too,
        // the source stays empty.
        if (row.thumbnailSource.isEmpty())
            row.thumbnailSource = images->source(pageId, DocumentPagesModel::kRenderedKind);
    }
    row.type = item.type();
    row.side = item.side();
    row.customLabel = item.customLabel().value_or(QString());
    row.prontuario = item.prontuario().value_or(QString());
    row.numero = item.numero().value_or(QString());
    row.showNumero = item.type() && item.type()->hasNumero();
    const bool isMixed = mixed();
    row.showTypeSelector = isMixed;
    // An unset type compares unequal to every type, so these comparisons need no separate check.
    row.showLabelField = isMixed && item.type() == PiedadeDocumentType::outros;
    // Swapping works through the pair id, so an item without one cannot offer it. An item with no
    // issue passes the last test, because an empty optional differs from incompletePair.
    row.canSwap = item.type() == PiedadeDocumentType::fichaC1 && item.pairId() && issue != PiedadeIssue::incompletePair;
    row.canSaveAsSequence = issue == PiedadeIssue::duplicateName;
    // Undoing depends on the item's own setting and not on its issue, so it is offered whether or
    // not a duplicate name is still reported.
    row.canUndoSequence = item.allowSequence();
    row.canPairWithNext = batch_->canPairWithNext(item.id());
    row.deletesPair = batch_->deletesPair(item.id());
    row.inMergedPair = merged.contains(item.id());
    // In a merged pair both cards have inMergedPair set, but only the one whose side is back has
    // this as well.
    row.backOfMergedPair = row.inMergedPair && item.side() == C1Side::back;
    return row;
}

void PiedadeItemListModel::refresh()
{
    // Without a batch this stays empty, and the update below then clears the list.
    QList<PiedadeCardRow> rows;
    if (batch_) {
        const QList<PiedadeItem> items = batch_->items();
        QSet<QString> merged;
        for (const PiedadeOutput &output : batch_->outputs()) {
            // An output made of two items is a merged pair, so both ids are noted before any row
            // is built; outputs of other sizes mark nothing.
            if (output.items().size() == 2) {
                for (const PiedadeItem &item : output.items())
                    merged.insert(item.id());
            }
        }
        // Positions and the total count the whole batch, not the filtered list: if only the second
        // and fourth of five items are listed, their cards read "Documento 2 de 5" and "Documento
        // 4 de 5".
        const int total = int(items.size());
        for (int i = 0; i < total; ++i) {
            const PiedadeItem &item = items.at(i);
            // The current issue is checked besides the tracked ids, so an item that has just
            // gained an issue is listed even before it is tracked.
            if (onlyToReview_ && !trackedIds_.contains(item.id()) && !batch_->issueFor(item))
                continue;
            rows.append(rowFor(item, i + 1, total, merged));
        }
    }
    update(rows);
}

// ---- card actions ---------------------------------------------------------------------------

void PiedadeItemListModel::setProntuario(const QString &id, const QString &text)
{
    if (batch_)
        batch_->setProntuario(id, text);
}

void PiedadeItemListModel::setNumero(const QString &id, const QString &text)
{
    if (batch_)
        batch_->setNumero(id, text);
}

void PiedadeItemListModel::setCustomLabel(const QString &id, const QString &text)
{
    // Taken only in a mixed batch, the same condition under which a card can show the label field.
    if (batch_ && mixed())
        batch_->setCustomLabel(id, text);
}

void PiedadeItemListModel::setType(const QString &id, int type, int side)
{
    if (!batch_ || !mixed())
        return;
    const std::optional<PiedadeDocumentType> chosen = PiedadeDocumentTypes::typeOf(type);
    if (!chosen)
        return;
    // A side number that matches no side, such as NoSide, is passed on as an empty side and does
    // not stop the type change.
    batch_->setType(id, *chosen, PiedadeDocumentTypes::sideOf(side));
}

void PiedadeItemListModel::confirmNoNumero(const QString &id)
{
    if (batch_)
        batch_->confirmNoNumero(id);
}

void PiedadeItemListModel::confirmReading(const QString &id)
{
    if (batch_)
        batch_->confirmReading(id);
}

void PiedadeItemListModel::saveAsSequence(const QString &id, bool enabled)
{
    if (batch_)
        batch_->saveAsSequence(id, enabled);
}

void PiedadeItemListModel::swap(const QString &id)
{
    if (!batch_)
        return;
    // The batch swaps by pair id, so the item is looked up afresh; an id no longer in the batch,
    // or an item without a pair, does nothing.
    const std::optional<PiedadeItem> item = batch_->itemById(id);
    if (item && item->pairId())
        batch_->swapC1(*item->pairId());
}

void PiedadeItemListModel::pairWithNext(const QString &id)
{
    // A missing batch is passed over silently; only a refusal by the batch itself is reported.
    if (batch_ && !batch_->pairWithNext(id))
        emit refused(kNotAPair);
}

void PiedadeItemListModel::readAgain(const QString &id)
{
    if (batch_)
        batch_->readItem(id, true);
}

// ---- rows ---------------------------------------------------------------------------------

void PiedadeItemListModel::update(const QList<PiedadeCardRow> &rows)
{
    // Rows are matched by item id, so an edited item keeps its row and ids must be unique within
    // the list.
    applyRows(rows_, rows, [](const PiedadeCardRow &row) { return row.itemId; });
}

int PiedadeItemListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant PiedadeItemListModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, out-of-range and foreign indexes, so the row access below stays in
    // range.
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
    case EditImageNameRole:
        return row.editImageName;
    case StatusTextRole:
        return row.statusText;
    case IssueRole:
        // QML cannot read the optional, so it gets a number, with -1 for no issue; type and side
        // are handed over the same way.
        return int(PiedadeIssues::of(row.issue));
    case IssueMessageRole:
        return row.issueMessage;
    case ProposedNameRole:
        return row.proposedName;
    case ThumbnailSourceRole:
        return row.thumbnailSource;
    case TypeRole:
        return int(PiedadeDocumentTypes::of(row.type));
    case SideRole:
        return int(PiedadeDocumentTypes::of(row.side));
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
    // Delegates bind to these names, so renaming one breaks them; a new role needs an entry here
    // and a case in data().
    return {
        {ItemIdRole, "itemId"},
        {LabelRole, "label"},
        {PositionRole, "position"},
        {PositionLabelRole, "positionLabel"},
        {EditImageNameRole, "editImageName"},
        {StatusTextRole, "statusText"},
        {IssueRole, "issue"},
        {IssueMessageRole, "issueMessage"},
        {ProposedNameRole, "proposedName"},
        {ThumbnailSourceRole, "thumbnailSource"},
        {TypeRole, "type"},
        {SideRole, "side"},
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
