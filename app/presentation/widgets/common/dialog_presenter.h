#pragma once

#include "core/utils/value_names.h"
#include "presentation/widgets/common/button_emphasis.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace paginor {

struct DialogButton
{
    QString label;
    // What the dialog answers when this button is chosen.
    QVariant value;
    ButtonEmphasis emphasis = ButtonEmphasis::Text;
    // Drawn in the error colour ("Excluir").
    bool destructive = false;
    bool enabled = true;
};

struct DialogRequest
{
    enum class Kind { dialog, sheet };

    Kind kind = Kind::dialog;
    QString title;
    QString message;
    // The footer, shown left to right in this order.
    QList<DialogButton> buttons;
    // Escape and a tap outside close it answering `dismissAnswer` (none by default); when
    // false they do nothing and only a button closes it.
    bool dismissable = true;
    QVariant dismissAnswer;
    // Own content under the message: a QML file whose root item may emit `answered(value)` to
    // close the dialog with that answer.
    QUrl content;
    QVariantMap contentProperties;
    // As wide as the content asks (a prompt laid out to its own width), not the usual width.
    bool fitsContent = false;
};

// The kinds as QML asks for them (`kind: "sheet"`).
inline constexpr ValueNames<DialogRequest::Kind, 2> dialogKindNames = {{
    {DialogRequest::Kind::dialog, u"dialog"},
    {DialogRequest::Kind::sheet, u"sheet"},
}};

// A button's answer crosses QML as its name in the choice's table; the caller reads it back as
// a value of its own enumeration, so no answer is compared as text.
template<typename Choice, std::size_t Count>
QVariant answerFor(const ValueNames<Choice, Count> &names, Choice choice)
{
    return nameOf(names, choice);
}

// The choice an answer names; none when the dialog was dismissed or answered anything else.
template<typename Choice, std::size_t Count>
std::optional<Choice> chosenIn(const ValueNames<Choice, Count> &names, const QVariant &answer)
{
    if (answer.typeId() != QMetaType::QString)
        return std::nullopt;
    return valueNamed(names, answer.toString());
}

// Whether a question whose buttons answer true and false was answered true.
inline bool answeredYes(const QVariant &answer)
{
    return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// Names an open progress dialog; 0 names none.
using ProgressHandle = quint64;

// Modal dialogs and bottom sheets that answer what the user chose.
//
// How screens use it: a controller takes a `DialogPresenter &` (the run's one comes from the
// composition root; tests hand in tests/support/recording_dialog_presenter.h) and asks
//     const QVariant choice = co_await dialogs.ask({.title = "Excluir página?",
//         .buttons = {{"Cancelar", {}},
//                     {"Excluir", answerFor(rowNames, Row::remove), ButtonEmphasis::Filled, true}}});
//     if (!navigator.isShown(this)) co_return;
//     if (chosenIn(rowNames, choice) == Row::remove) ...
// An invalid QVariant is "none": dismissed, or closed without a choice. Footers never use
// platform button boxes, so the order given is the order shown. QML asks through the
// `DialogPresenter` singleton with a map of the same fields (`kind: "sheet"`, buttons as
// `{label, value, emphasis: ButtonEmphasis.Filled, destructive: true}`) and gets a task: `.then(...)`.
// A progress dialog cannot be dismissed by the user: the caller closes it.
class DialogPresenter
{
public:
    virtual ~DialogPresenter() = default;

    virtual QCoro::Task<QVariant> ask(DialogRequest request) = 0;

    virtual ProgressHandle openProgress(const QString &message) = 0;
    virtual void setProgressMessage(ProgressHandle handle, const QString &message) = 0;
    virtual void closeProgress(ProgressHandle handle) = 0;
};

} // namespace paginor
