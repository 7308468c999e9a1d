/*
 * Turns the pairs of a Ficha C1 batch into rows for QML. A change signal from the batch leads to
 * refresh(), which builds a complete new row list and lets applyRows() reduce the difference to
 * row-level edits of rows_. While building, sideOf() hands the page's bytes to the image provider
 * and keeps only the resulting source string, so data() never touches picture bytes. Until
 * follow() has supplied a batch, the list stays empty.
 */
#include "presentation/models/c1_pair_list_model.h"

#include "presentation/models/document_pages_model.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/piedade_provider.h"

namespace paginor {

void C1PairListModel::follow(PiedadeProvider *batch, PageImageProvider *images)
{
    // Drops the former batch's connection first, or its changes would keep triggering refreshes
    // here. On the first call the connection is still empty and disconnecting it has no effect.
    disconnect(subscription_);
    batch_ = batch;
    images_ = images;
    if (batch) {
        // Every change of the batch and of its document session: a page's thumbnail can
        // arrive after its item.
        subscription_ = connect(batch, &PiedadeProvider::availabilityChanged, this, &C1PairListModel::refresh);
    }
    // Runs for a null batch too, which removes all rows.
    refresh();
}

// Dereferences batch_ without a check, so it may only be called while a batch is set, as refresh()
// does.
C1PairListModel::Side C1PairListModel::sideOf(const std::optional<PiedadeItem> &item) const
{
    if (!item)
        return {};
    // From here on the side counts as present: without a page, provider or bytes it keeps its id
    // and merely has an empty source.
    Side side{item->id(), {}};
    const std::optional<DocumentPage> page = batch_->pageOf(*item);
    if (!page || !images_)
        return side;
    // The thumbnail's bytes, else the full picture's; both are already in memory.
    const bool thumbnail = page->thumbnailBytes().has_value();
    const std::optional<QByteArray> &bytes = thumbnail ? page->thumbnailBytes() : page->imageBytes();
    if (!bytes)
        return side;
    const QString kind = thumbnail ? DocumentPagesModel::kThumbnailKind : DocumentPagesModel::kRenderedKind;
    // Stored under the page's id; a new version of the page gets a new revision, hence a new source.
    images_->setBytes(page->id(), kind, *bytes);
    // Asked after setBytes() so that it names the revision just stored. The changed string makes
    // the old and new rows unequal, which is what sends dataChanged for a new picture.
    side.source = images_->source(page->id(), kind);
    return side;
}

void C1PairListModel::refresh()
{
    QList<Row> next;
    if (batch_) {
        for (const PiedadeProvider::C1Pair &pair : batch_->c1Pairs())
            next << Row{pair.pairId, pair.ficha, sideOf(pair.front), sideOf(pair.back)};
    }
    // With pairs A, B and C as fichas 1 to 3, dropping B removes one row and reports C as changed
    // to ficha 2.
    applyRows(rows_, next, [](const Row &row) { return row.pairId; });
}

int C1PairListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant C1PairListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case PairIdRole:
        return row.pairId;
    case FichaRole:
        return row.ficha;
    case FrontIdRole:
        return row.front.itemId;
    case BackIdRole:
        return row.back.itemId;
    case HasFrontRole:
        return !row.front.itemId.isEmpty();
    case HasBackRole:
        return !row.back.itemId.isEmpty();
    case FrontSourceRole:
        return row.front.source;
    case BackSourceRole:
        return row.back.source;
    default:
        return {};
    }
}

QHash<int, QByteArray> C1PairListModel::roleNames() const
{
    return {
        {PairIdRole, "pairId"},           {FichaRole, "ficha"},           {FrontIdRole, "frontId"},
        {BackIdRole, "backId"},           {HasFrontRole, "hasFront"},     {HasBackRole, "hasBack"},
        {FrontSourceRole, "frontSource"}, {BackSourceRole, "backSource"},
    };
}

} // namespace paginor
