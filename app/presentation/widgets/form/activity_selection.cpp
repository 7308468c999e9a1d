/*
 * Keeps the ticked activities and a separate flag for the free entry, and works out from both what
 * is ticked, available, shown and in error. Changes by the user go from toggle or clear through
 * apply, which stores the new state, refreshes the rows and reports the result. start refreshes
 * without that report, so filling in the form's values does not count as an edit.
 */
#include "presentation/widgets/form/activity_selection.h"

#include "domain/entities/form_options.h"
#include "presentation/widgets/form/form_validators.h"

#include <QUrl>

namespace paginor {

ActivitySelection::ActivitySelection(QObject *parent)
    : QAbstractListModel(parent)
{ }

void ActivitySelection::start(const QStringList &selected, bool showOther)
{
    QStringList unique;
    // Drops repeats and keeps the first place of each: A, B, A becomes A, B.
    for (const QString &activity : selected) {
        if (!unique.contains(activity))
            unique.append(activity);
    }
    selected_ = unique;
    showOther_ = showOther;
    refresh();
}

bool ActivitySelection::isTicked(const QString &activity) const
{
    // The free entry is answered from the flag alone; selected_ is not searched for it.
    if (activity == FormOptions::kOtherEntry)
        return showOther_;
    return selected_.contains(activity);
}

bool ActivitySelection::locked() const
{
    for (const QString &activity : selected_) {
        if (FormOptions::isExclusiveActivity(activity))
            return true;
    }
    return false;
}

bool ActivitySelection::isEnabled(const QString &activity) const
{
    // A ticked entry stays available under the lock, otherwise the locking entry could not be
    // unticked.
    return isTicked(activity) || !locked();
}

void ActivitySelection::toggle(const QString &activity)
{
    if (!isEnabled(activity))
        return;
    const bool ticked = isTicked(activity);
    if (activity == FormOptions::kOtherEntry) {
        // On: the activities ticked before it go; off: they stay and its text goes.
        if (ticked)
            apply(selected_, false, true);
        else
            apply({}, true, false);
    } else if (ticked) {
        QStringList rest = selected_;
        rest.removeAll(activity);
        apply(rest, showOther_, false);
    } else if (activity == FormOptions::kReportActivity) {
        // Replaces the whole set: with A and B ticked, the report entry alone remains, and the
        // free entry goes off together with its text.
        apply({activity}, false, true);
    } else {
        apply(selected_ + QStringList{activity}, showOther_, false);
    }
}

void ActivitySelection::clear()
{
    apply({}, false, true);
}

void ActivitySelection::apply(QStringList selected, bool showOther, bool clearOtherText)
{
    selected_ = std::move(selected);
    showOther_ = showOther;
    // The state is already stored here and edited comes last, so a form that empties its text at
    // once has done so before it receives the new set.
    if (clearOtherText)
        emit otherTextCleared();
    refresh();
    emit edited(selected_, showOther_);
}

void ActivitySelection::refresh()
{
    // One tick can lock or unlock other rows, so the whole range is reported, not just the row
    // tapped.
    emit dataChanged(index(0), index(rowCount() - 1), {TickedRole, EnabledRole});
    emit changed();
    refreshDisplayText();
}

void ActivitySelection::refreshDisplayText()
{
    const QString shown = displayText();
    // Ticks and text changes both lead here; the comparison drops those that do not show, such as
    // free text set while the flag is off.
    if (shown != shownText_) {
        shownText_ = shown;
        emit displayTextChanged();
    }
}

QString ActivitySelection::error() const
{
    return FormValidators::activities(selected_, showOther_).value_or(QString());
}

void ActivitySelection::setOtherText(const QString &text)
{
    if (otherText_ == text)
        return;
    otherText_ = text;
    emit otherTextChanged();
    refreshDisplayText();
}

QString ActivitySelection::displayText() const
{
    // The free entry hides activities ticked beside it: with A ticked and the text "Coral", the
    // box shows "Coral". With the flag off, A and B give "A, B".
    if (showOther_)
        return otherText_.isEmpty() ? FormOptions::kOtherEntry : otherText_;
    return selected_.join(QStringLiteral(", "));
}

QCoro::Task<void> ActivitySelection::openSheet()
{
    return sheet_.open(this, [this] { emit sheetOpenChanged(); });
}

void ActivitySelection::showSheet()
{
    // The task is dropped, which in QCoro leaves the coroutine running; sheetOpenChanged tells QML
    // about the sheet.
    openSheet();
}

int ActivitySelection::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FormOptions::volunteerActivities().size());
}

QVariant ActivitySelection::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QString &activity = FormOptions::volunteerActivities().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return activity;
    case TickedRole:
        return isTicked(activity);
    case EnabledRole:
        return isEnabled(activity);
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivitySelection::roleNames() const
{
    return {{TextRole, "name"}, {TickedRole, "ticked"}, {EnabledRole, "available"}};
}

} // namespace paginor
