#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

namespace paginor {

class DialogPresenter;

// The bottom sheet of a form box: its content file gets the box's selection as `selection`,
// so every choice in the sheet takes effect at once and closing only closes. One sheet at a
// time: a second tap while it is open does nothing.
class SelectionSheet
{
public:
    explicit SelectionSheet(QUrl content);

    // The presenter it opens on (it must outlive the sheet); without one it never opens.
    void setDialogs(DialogPresenter &dialogs) { dialogs_ = &dialogs; }
    // The same for QML, which hands the presenter as an object.
    void setDialogsObject(QObject *dialogs);
    QObject *dialogsObject() const { return dialogsObject_; }
    bool isOpen() const { return open_; }

    // Completes when the sheet has closed. `selection` owns this sheet; `openChanged` runs
    // when `isOpen` changes while it lives.
    QCoro::Task<void> open(QObject *selection, std::function<void()> openChanged);

private:
    QUrl content_;
    bool open_ = false;
    DialogPresenter *dialogs_ = nullptr;
    QPointer<QObject> dialogsObject_;
};

} // namespace paginor
