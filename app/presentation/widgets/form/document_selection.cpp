/*
 * Keeps one choice from a list of documents: a document's name, or the free entry held as a flag.
 * choose stores the new choice, asks for the field of the other kind to be emptied, then refreshes
 * the rows and reports the edit; start refreshes without that report. The chosen row is found by
 * comparing names, so no row number has to be kept in step with the list.
 */
#include "presentation/widgets/form/document_selection.h"

#include "domain/entities/form_options.h"
#include "presentation/widgets/form/form_validators.h"

#include <QUrl>

#include <algorithm>

namespace paginor {

DocumentSelection::DocumentSelection(QObject *parent)
    : QAbstractListModel(parent)
{ }

QStringList DocumentSelection::documents() const
{
    // An empty list stands for the default one, so setting an empty list brings the treasury
    // documents back.
    return documents_.isEmpty() ? FormOptions::treasuryDocuments() : documents_;
}

void DocumentSelection::setDocuments(const QStringList &documents)
{
    if (documents_ == documents)
        return;
    // A reset, because the number of rows may change. The choice is left as it was, even when the
    // new list lacks it.
    beginResetModel();
    documents_ = documents;
    endResetModel();
    emit documentsChanged();
}

void DocumentSelection::start(const QString &selected, bool showOther)
{
    selected_ = selected;
    showOther_ = showOther;
    refresh();
}

void DocumentSelection::choose(const QString &document)
{
    if (document == FormOptions::kOtherEntry) {
        showOther_ = true;
        selected_.clear();
        emit additionalInfoCleared();
    } else {
        showOther_ = false;
        selected_ = document;
        emit otherTextCleared();
    }
    refresh();
    emit edited(selected_, showOther_);
}

bool DocumentSelection::isChosen(const QString &document) const
{
    if (showOther_)
        return document == FormOptions::kOtherEntry;
    // An empty name means nothing is chosen, so it must not match an empty entry in the list.
    return !selected_.isEmpty() && document == selected_;
}

int DocumentSelection::chosenRow() const
{
    // documents() returns a copy, so both iterators have to come from this one local list. A
    // choice that is not in it gives -1.
    const QStringList list = documents();
    const auto found =
        std::find_if(list.begin(), list.end(), [this](const QString &document) { return isChosen(document); });
    return found == list.end() ? -1 : int(found - list.begin());
}

void DocumentSelection::refresh()
{
    // Without rows the last index would be index(-1), which is invalid; three rows give the range
    // 0 to 2.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ChosenRole});
    emit changed();
}

QString DocumentSelection::displayText() const
{
    return showOther_ ? FormOptions::kOtherEntry : selected_;
}

QString DocumentSelection::error() const
{
    return FormValidators::document(selected_, showOther_).value_or(QString());
}

QCoro::Task<void> DocumentSelection::openSheet()
{
    return sheet_.open(this, [this] { emit sheetOpenChanged(); });
}

void DocumentSelection::showSheet()
{
    openSheet();
}

int DocumentSelection::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(documents().size());
}

QVariant DocumentSelection::data(const QModelIndex &index, int role) const
{
    const QStringList list = documents();
    if (!index.isValid() || index.row() >= list.size())
        return {};
    // The reference points into the local copy above, which has to live until the return.
    const QString &document = list.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return document;
    case ChosenRole:
        return isChosen(document);
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentSelection::roleNames() const
{
    return {{TextRole, "name"}, {ChosenRole, "chosen"}};
}

} // namespace paginor
