#include "presentation/widgets/common/overlay_dialog_presenter.h"

#include "core/utils/enumerator_from.h"
#include "core/utils/log_categories.h"
#include "presentation/application_objects.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/quiet_teardown.h"
#include "presentation/navigation/stack_navigator.h"

#include <QAccessible>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtDebug>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace paginor {

namespace {

QVariantList buttonList(const QList<DialogButton> &buttons)
{
    QVariantList list;
    for (const DialogButton &button : buttons) {
        list << QVariantMap{
            {QStringLiteral("label"), button.label},
            {QStringLiteral("value"), button.value},
            // A plain number, as QML's enumerators are, so that `===` matches them.
            {QStringLiteral("emphasis"), int(button.emphasis)},
            {QStringLiteral("destructive"), button.destructive},
            {QStringLiteral("enabled"), button.enabled},
        };
    }
    return list;
}

QQuickItem *namedWithin(QQuickItem *item, const QString &objectName)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = namedWithin(child, objectName))
            return found;
    }
    return nullptr;
}

// The footer's filled button (DialogFooter names its buttons by their place), while enabled.
QQuickItem *filledButton(QQuickItem *frame, const QVariantList &buttons)
{
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        if (buttons.at(index).toMap().value(QStringLiteral("emphasis")).toInt() != int(ButtonEmphasis::Filled))
            continue;
        QQuickItem *button = namedWithin(frame, QStringLiteral("dialogButton%1").arg(index));
        return button && button->isVisible() && button->isEnabled() ? button : nullptr;
    }
    return nullptr;
}

// The first shown text of a popup, in reading order.
QString firstText(QAccessibleInterface *node, int depth = 0)
{
    if (!node || depth > 12 || node->state().invisible)
        return {};
    if (node->role() == QAccessible::StaticText || node->role() == QAccessible::Heading) {
        const QString text = node->text(QAccessible::Name).trimmed();
        if (!text.isEmpty())
            return text;
    }
    for (int index = 0; index < node->childCount(); ++index) {
        if (QString text = firstText(node->child(index), depth + 1); !text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

OverlayDialogPresenter::OverlayDialogPresenter(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

OverlayDialogPresenter::~OverlayDialogPresenter()
{
    for (Open &open : open_) {
        open.answer.give(QVariant());
        quietTeardown(open.popup.data());
        delete open.popup.data();
    }
}

OverlayDialogPresenter *OverlayDialogPresenter::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::dialogs);
}

void OverlayDialogPresenter::attach(QQuickItem *host)
{
    host_ = host;
}

void OverlayDialogPresenter::followScreens(StackNavigator &navigator)
{
    if (navigator_)
        disconnect(navigator_, nullptr, this, nullptr);
    navigator_ = &navigator;
    connect(navigator_, &StackNavigator::changed, this, &OverlayDialogPresenter::closeCoveredPopups);
}

void OverlayDialogPresenter::closeCoveredPopups()
{
    if (!navigator_)
        return;
    // Gathered first: a popup that closes at once is released from the list on the way.
    QList<QPointer<QObject>> covered;
    for (const Open &open : std::as_const(open_)) {
        if (open.popup && open.hadScreen && !navigator_->isCurrent(open.screen))
            covered << open.popup;
    }
    for (const QPointer<QObject> &popup : covered) {
        if (popup)
            QMetaObject::invokeMethod(popup, "close");
    }
}

DialogRequest OverlayDialogPresenter::requestFrom(const QVariantMap &map)
{
    DialogRequest request;
    request.kind =
        valueNamed(dialogKindNames, map.value(QStringLiteral("kind")).toString()).value_or(DialogRequest::Kind::dialog);
    request.title = map.value(QStringLiteral("title")).toString();
    request.message = map.value(QStringLiteral("message")).toString();
    for (const QVariant &entry : map.value(QStringLiteral("buttons")).toList()) {
        const QVariantMap button = entry.toMap();
        request.buttons << DialogButton{
            button.value(QStringLiteral("label")).toString(),
            button.value(QStringLiteral("value")),
            enumeratorFrom(button.value(QStringLiteral("emphasis")), ButtonEmphasis::Text),
            button.value(QStringLiteral("destructive")).toBool(),
            button.value(QStringLiteral("enabled"), true).toBool(),
        };
    }
    request.dismissable = map.value(QStringLiteral("dismissable"), true).toBool();
    request.dismissAnswer = map.value(QStringLiteral("dismissAnswer"));
    request.content = map.value(QStringLiteral("content")).toUrl();
    request.contentProperties = map.value(QStringLiteral("contentProperties")).toMap();
    request.fitsContent = map.value(QStringLiteral("fitsContent")).toBool();
    return request;
}

QCoro::Task<QVariant> OverlayDialogPresenter::ask(DialogRequest request)
{
    QVariantMap properties{
        {QStringLiteral("title"), request.title},
        {QStringLiteral("message"), request.message},
        {QStringLiteral("buttons"), buttonList(request.buttons)},
        {QStringLiteral("dismissable"), request.dismissable},
        {QStringLiteral("dismissAnswer"), request.dismissAnswer},
        {QStringLiteral("content"), request.content},
        {QStringLiteral("contentProperties"), request.contentProperties},
    };
    // A sheet always spans the window.
    if (request.kind == DialogRequest::Kind::dialog)
        properties.insert(QStringLiteral("fitsContent"), request.fitsContent);
    const quint64 id = show(properties, request.kind);
    if (!id)
        return PendingAnswer::none();
    return open_.value(id).answer.wait();
}

QCoro::QmlTask OverlayDialogPresenter::ask(const QVariantMap &request)
{
    return ask(requestFrom(request));
}

quint64 OverlayDialogPresenter::openProgress(const QString &message)
{
    return show({{QStringLiteral("message"), message},
                 {QStringLiteral("progress"), true},
                 {QStringLiteral("dismissable"), false}},
                DialogRequest::Kind::dialog);
}

void OverlayDialogPresenter::setProgressMessage(quint64 handle, const QString &message)
{
    if (QObject *popup = open_.value(handle).popup)
        popup->setProperty("message", message);
}

void OverlayDialogPresenter::closeProgress(quint64 handle)
{
    if (QObject *popup = open_.value(handle).popup)
        QMetaObject::invokeMethod(popup, "close");
}

quint64 OverlayDialogPresenter::show(const QVariantMap &properties, DialogRequest::Kind kind)
{
    QQmlComponent *made = component(kind);
    if (!made)
        return 0;
    const quint64 id = ++lastId_;
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(host_.data()));
    QObject *popup = made->createWithInitialProperties(initial, hostContext());
    if (!popup) {
        qCWarning(dialogsLog) << "the dialog could not be made:" << made->errorString();
        return 0;
    }
    QJSEngine::setObjectOwnership(popup, QJSEngine::CppOwnership);
    popup->setParent(host_);
    connect(popup, SIGNAL(answerGiven(QVariant)), this, SLOT(answerFromPopup(QVariant)));
    connect(popup, SIGNAL(done()), this, SLOT(releasePopup()));
    connect(popup, SIGNAL(opened()), this, SLOT(focusOpenedPopup()));
    QQuickItem *screen = navigator_ ? navigator_->topScreen() : nullptr;
    QQuickItem *opener = host_ && host_->window() ? host_->window()->activeFocusItem() : nullptr;
    const bool byKeyboard = opener && opener->property("visualFocus").toBool();
    open_.insert(id, Open{popup, PendingAnswer(), screen, screen != nullptr, opener, byKeyboard, kind});
    QMetaObject::invokeMethod(popup, "open");
    emit changed();
    return id;
}

QQmlContext *OverlayDialogPresenter::hostContext() const
{
    if (!host_)
        return nullptr;
    // A window's content item is made by the window, not by QML: it has no context of its
    // own, so the dialogs are made in the window's.
    if (QQmlContext *context = qmlContext(host_))
        return context;
    return host_->window() ? qmlContext(host_->window()) : nullptr;
}

QQmlComponent *OverlayDialogPresenter::component(DialogRequest::Kind kind)
{
    QQmlContext *context = hostContext();
    QQmlEngine *engine = context ? context->engine() : nullptr;
    if (!engine) {
        qCWarning(dialogsLog, "no window to show a dialog in");
        return nullptr;
    }
    QQmlComponent *&made = kind == DialogRequest::Kind::sheet ? sheetComponent_ : dialogComponent_;
    if (made && made->engine() != engine) {
        delete made;
        made = nullptr;
    }
    if (!made) {
        const QString file = kind == DialogRequest::Kind::sheet ? QStringLiteral("PresentedSheet.qml")
                                                                : QStringLiteral("PresentedDialog.qml");
        made = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/common/") + file),
                                 QQmlComponent::PreferSynchronous, this);
    }
    if (made->isError()) {
        qCWarning(dialogsLog) << made->errorString();
        return nullptr;
    }
    return made;
}

void OverlayDialogPresenter::answer(quint64 id, const QVariant &value)
{
    const auto it = open_.constFind(id);
    if (it == open_.constEnd())
        return;
    // A script's object or array arrives wrapped as a QJSValue; callers read plain maps and
    // lists, as an answer given from C++ is.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        it->answer.give(value.value<QJSValue>().toVariant());
    else
        it->answer.give(value);
}

void OverlayDialogPresenter::release(quint64 id)
{
    const auto it = open_.find(id);
    if (it == open_.end())
        return;
    it->answer.give(QVariant());
    if (it->popup) {
        quietTeardown(it->popup.data());
        it->popup->deleteLater();
    }
    const QPointer<QQuickItem> opener = it->opener;
    const Qt::FocusReason back = it->byKeyboard ? Qt::TabFocusReason : Qt::PopupFocusReason;
    const bool screenStays = !it->hadScreen || (it->screen && navigator_ && navigator_->isCurrent(it->screen));
    open_.erase(it);
    emit changed();
    // Back to the control that opened it, while that control's screen is still the one shown.
    if (opener && screenStays && opener->isVisible() && opener->isEnabled())
        opener->forceActiveFocus(back);
}

void OverlayDialogPresenter::focusOpenedPopup()
{
    QObject *popup = sender();
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *frame = content ? content->parentItem() : nullptr;
    if (!frame)
        return;
    // The popup's own item is what a screen reader reads as the dialog: named by its title, a
    // sheet's shown one (its first text), else by the control that opened it ("Opções da página 2").
    QString title = popup->property("title").toString();
    if (title.isEmpty())
        title = firstText(QAccessible::queryAccessibleInterface(frame));
    const Open open = open_.value(idOf(popup));
    if (title.isEmpty()) {
        if (QAccessibleInterface *opener = open.opener ? QAccessible::queryAccessibleInterface(open.opener) : nullptr)
            title = opener->text(QAccessible::Name);
    }
    if (auto *attached = qobject_cast<QQuickAccessibleAttached *>(
            qmlAttachedPropertiesObject<QQuickAccessibleAttached>(frame, !title.isEmpty()))) {
        attached->setName(title);
    }
    // The focus goes to a control, so that a screen reader speaks the title and the message
    // with it: the filled button, which Return presses, else the first control; not where the
    // content has put it already (a field). Not as from the keyboard: no ring shows, and Return
    // keeps to the dialog's own use. A sheet has no use of its own for Return: opened from the
    // keyboard, its first control takes the focus as from the keyboard, with the ring, and
    // Return presses it as Space does.
    QQuickItem *focused = frame->window() ? frame->window()->activeFocusItem() : nullptr;
    if (focused && focused != content && frame->isAncestorOf(focused) && focused->activeFocusOnTab())
        return;
    QVariant buttons = popup->property("buttons");
    if (buttons.metaType() == QMetaType::fromType<QJSValue>())
        buttons = buttons.value<QJSValue>().toVariant();
    QQuickItem *first = filledButton(frame, buttons.toList());
    if (!first) {
        first = content->nextItemInFocusChain(true);
        if (first == content || !frame->isAncestorOf(first))
            first = nullptr;
    }
    const bool keyboardSheet = open.byKeyboard && open.kind == DialogRequest::Kind::sheet;
    if (first)
        first->forceActiveFocus(keyboardSheet ? Qt::TabFocusReason : Qt::PopupFocusReason);
}

quint64 OverlayDialogPresenter::idOf(const QObject *popup) const
{
    for (auto it = open_.constBegin(); it != open_.constEnd(); ++it) {
        if (it->popup == popup)
            return it.key();
    }
    return 0;
}

void OverlayDialogPresenter::answerFromPopup(const QVariant &value)
{
    answer(idOf(sender()), value);
}

void OverlayDialogPresenter::releasePopup()
{
    release(idOf(sender()));
}

QObject *OverlayDialogPresenter::topPopup() const
{
    quint64 newest = 0;
    for (auto it = open_.constBegin(); it != open_.constEnd(); ++it)
        newest = std::max(newest, it.key());
    return newest ? open_.value(newest).popup.data() : nullptr;
}

} // namespace paginor
