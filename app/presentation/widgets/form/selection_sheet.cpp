/*
 * Opens a form box's sheet through the presenter and tracks whether it is open, reporting both
 * changes through the callback.
 */
#include "presentation/widgets/form/selection_sheet.h"

#include "presentation/widgets/common/dialog_presenter.h"

#include <QPointer>

namespace paginor {

SelectionSheet::SelectionSheet(QUrl content)
    : content_(std::move(content))
{ }

void SelectionSheet::setDialogsObject(QObject *dialogs)
{
    dialogsObject_ = dialogs;
    // An object of another type gives null here, and open() then returns without showing anything.
    dialogs_ = dynamic_cast<DialogPresenter *>(dialogs);
}

QCoro::Task<void> SelectionSheet::open(QObject *selection, std::function<void()> openChanged)
{
    DialogPresenter *presenter = dialogs_;
    if (open_ || !presenter)
        co_return;
    // Set before the wait, so a second call made meanwhile returns at once.
    open_ = true;
    openChanged();
    QPointer<QObject> owner(selection);
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = content_;
    request.contentProperties = {{QStringLiteral("selection"), QVariant::fromValue(selection)}};
    co_await presenter->ask(std::move(request));
    // This sheet is the selection's: gone with it.
    if (!owner)
        co_return;
    open_ = false;
    openChanged();
}

} // namespace paginor
