/*
 * Keeps a copy of the document's pages as rows and mirrors their picture bytes into the image
 * provider. update() turns the old list into the new one in two passes, first removing rows, then
 * moving, inserting or changing them, while reset() swaps them all. Both store the bytes before
 * views are told to read the new rows, because data() asks the provider for the picture sources at
 * read time. The rendering marks live in a separate set of ids that neither path touches.
 */
#include "presentation/models/document_pages_model.h"

#include "core/utils/byte_size.h"
#include "presentation/providers/page_image_provider.h"

namespace paginor {

namespace {

// Buffers are compared by identity: a page keeps its buffers until it is rendered again.
bool sameBuffer(const std::optional<QByteArray> &a, const std::optional<QByteArray> &b)
{
    // Two absent buffers are equal; an absent and a present one are not.
    if (!a || !b)
        return a.has_value() == b.has_value();
    // Implicitly shared copies of a QByteArray have the same data pointer, so no bytes are
    // compared. Equal content in a new buffer counts as a change and is published again.
    return a->constData() == b->constData() && a->size() == b->size();
}

// The id is left out because the callers have already matched the two pages by it.
bool samePage(const DocumentPage &a, const DocumentPage &b)
{
    return a.imagePath() == b.imagePath() && a.edits() == b.edits() && a.width() == b.width()
        && a.height() == b.height() && a.currentSizeBytes() == b.currentSizeBytes()
        && sameBuffer(a.imageBytes(), b.imageBytes()) && sameBuffer(a.thumbnailBytes(), b.thumbnailBytes());
}

} // namespace

DocumentPagesModel::DocumentPagesModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void DocumentPagesModel::setImageProvider(PageImageProvider *images)
{
    images_ = images;
    // Pages may have arrived while no provider was set, when publish() does nothing, so their
    // bytes are handed over now.
    for (const DocumentPage &page : std::as_const(pages_))
        publish(page);
    if (!pages_.isEmpty())
        emit dataChanged(index(0), index(int(pages_.size()) - 1), {ThumbnailSourceRole, ImageSourceRole});
}

// Counts on an id occurring once per list; then no surplus rows remain after the second pass. From
// A B C D to D A E, B and C go as one run, D moves from row 1 to row 0, A already fits, and E is
// inserted at row 2.
void DocumentPagesModel::update(const QList<DocumentPage> &pages)
{
    const int countBefore = count();
    QSet<QString> kept;
    kept.reserve(pages.size());
    for (const DocumentPage &page : pages)
        kept.insert(page.id());

    // Removed pages, in runs of neighbouring rows, from the bottom up.
    for (int row = int(pages_.size()) - 1; row >= 0; --row) {
        if (kept.contains(pages_[row].id()))
            continue;
        const int last = row;
        while (row > 0 && !kept.contains(pages_[row - 1].id()))
            --row;
        beginRemoveRows(QModelIndex(), row, last);
        // Backwards, so that removing one row does not shift the rows of the run still to go.
        for (int gone = last; gone >= row; --gone) {
            withdraw(pages_[gone].id());
            pages_.removeAt(gone);
        }
        endRemoveRows();
    }

    // Every remaining row is one of the new pages: bring each into place, or insert it.
    for (int row = 0; row < pages.size(); ++row) {
        const DocumentPage &page = pages[row];
        if (row < pages_.size() && pages_[row].id() == page.id()) {
            if (!samePage(pages_[row], page))
                changeRow(row, page);
            continue;
        }
        // Rows above this one are already final, so the search starts below it.
        int from = -1;
        for (int other = row + 1; other < pages_.size(); ++other) {
            if (pages_[other].id() == page.id()) {
                from = other;
                break;
            }
        }
        if (from >= 0) {
            // The destination is the row to insert before. As the page only ever moves up, that
            // equals the index QList::move() takes, and the move is valid for Qt.
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
            pages_.move(from, row);
            endMoveRows();
            // A move says nothing about content, so a page that was both moved and changed is
            // reported a second time.
            if (!samePage(pages_[row], page))
                changeRow(row, page);
        } else {
            // Bytes go first: a view may create the delegate during endInsertRows() and read its
            // source at once.
            publish(page);
            beginInsertRows(QModelIndex(), row, row);
            pages_.insert(row, page);
            endInsertRows();
        }
    }
    // Replacing one page by another changes rows but not the count, and then the signal is not
    // sent.
    if (count() != countBefore)
        emit countChanged();
}

void DocumentPagesModel::reset(const QList<DocumentPage> &pages)
{
    const int countBefore = count();
    beginResetModel();
    // The old pages are withdrawn before the new ones are published; the other way round, an id
    // found in both lists would lose its fresh pictures.
    for (const DocumentPage &page : std::as_const(pages_))
        withdraw(page.id());
    pages_ = pages;
    for (const DocumentPage &page : std::as_const(pages_))
        publish(page);
    endResetModel();
    if (count() != countBefore)
        emit countChanged();
}

void DocumentPagesModel::setRenderingIds(const QSet<QString> &ids)
{
    if (ids == renderingIds_)
        return;
    // The former set is kept so that only rows whose mark flips are reported: from {a, b} to {b,
    // c}, rows a and c change and b does not. Ids without a row stay in the set and apply once
    // such a page is inserted.
    const QSet<QString> before = std::exchange(renderingIds_, ids);
    for (int row = 0; row < pages_.size(); ++row) {
        const QString &id = pages_[row].id();
        if (before.contains(id) != renderingIds_.contains(id))
            emit dataChanged(index(row), index(row), {RenderingRole});
    }
}

int DocumentPagesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant DocumentPagesModel::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model, so the row can be used below without a further
    // range test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DocumentPage &page = pages_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case PageIdRole:
        return page.id();
    case ThumbnailSourceRole:
        return images_ ? images_->source(page.id(), kThumbnailKind) : QString();
    case ImageSourceRole:
        return images_ ? images_->source(page.id(), kRenderedKind) : QString();
    case WidthRole:
        return page.width();
    case HeightRole:
        return page.height();
    case FilterRole:
        return imageFilterName(page.edits().filter());
    case SourceRole:
        return pageSourceName(page.source());
    case QualityRole:
        return page.edits().quality();
    case SizeTextRole:
        return megabytesTextOfBytes(qint64(page.currentSizeBytes()));
    case RenderingRole:
        return renderingIds_.contains(page.id());
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentPagesModel::roleNames() const
{
    return {
        {PageIdRole, "pageId"},           {ThumbnailSourceRole, "thumbnailSource"},
        {ImageSourceRole, "imageSource"}, {WidthRole, "pageWidth"},
        {HeightRole, "pageHeight"},       {FilterRole, "filter"},
        {SourceRole, "source"},           {QualityRole, "quality"},
        {SizeTextRole, "sizeText"},       {RenderingRole, "rendering"},
    };
}

void DocumentPagesModel::publish(const DocumentPage &page)
{
    if (!images_)
        return;
    // An absent buffer is passed over without telling the provider; this class drops stored
    // pictures only through withdraw().
    if (page.thumbnailBytes())
        images_->setBytes(page.id(), kThumbnailKind, *page.thumbnailBytes());
    if (page.imageBytes())
        images_->setBytes(page.id(), kRenderedKind, *page.imageBytes());
}

void DocumentPagesModel::withdraw(const QString &id)
{
    if (images_)
        images_->remove(id);
}

void DocumentPagesModel::changeRow(int row, const DocumentPage &page)
{
    publish(page);
    pages_[row] = page;
    // Names no roles, which makes views read all of them again, since samePage() does not tell
    // which field differed.
    emit dataChanged(index(row), index(row));
}

} // namespace paginor
