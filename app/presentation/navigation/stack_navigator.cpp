/*
 * Drives a QML stack through calls by name and keeps a parallel list of entries, whose last one is
 * the current screen. Opening goes through open, which has make build the item and then hands it
 * to the stack. Entries taken off go through remove, which answers whoever waits for them and
 * parks owned items in leaving_ until the stack is no longer busy. A stack must be attached first:
 * without one, opening warns and answers none, while pop and closeAll do nothing.
 */
#include "presentation/navigation/stack_navigator.h"

#include "core/utils/log_categories.h"
#include "presentation/application_objects.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/quiet_teardown.h"

#include <QCoroFuture>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtDebug>

namespace paginor {

StackNavigator::StackNavigator(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

StackNavigator::~StackNavigator()
{
    detach();
}

void StackNavigator::setRoutes(RouteTable routes)
{
    routes_ = std::move(routes);
}

// An unknown name and a route without a row both give an empty URL.
QUrl StackNavigator::fileOf(const QString &name) const
{
    const std::optional<Route> route = Routes::fromName(name);
    const RouteRow *row = route ? routes_.find(*route) : nullptr;
    return row ? row->file : QUrl();
}

QObject *StackNavigator::makeController(const QString &name, QObject *owner, const QVariantMap &arguments)
{
    const std::optional<Route> route = Routes::fromName(name);
    const RouteRow *row = route ? routes_.find(*route) : nullptr;
    if (!row || !row->makeController)
        return nullptr;
    QObject *controller = row->makeController(owner, arguments);
    // Explicit C++ ownership keeps the JavaScript garbage collector from deleting a controller
    // that C++ code still holds.
    if (controller)
        QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

// A route names its row directly and a component has none. A URL is matched against the table's
// files, so a listed screen opened by its file still gets its controller.
const RouteRow *StackNavigator::rowFor(const Screen &screen) const
{
    if (screen.route)
        return routes_.find(*screen.route);
    if (screen.component)
        return nullptr;
    const std::optional<Route> route = routes_.routeOf(screen.url);
    return route ? routes_.find(*route) : nullptr;
}

StackNavigator *StackNavigator::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return ApplicationObjects::partFor(qmlEngine, &ApplicationObjects::navigator);
}

void StackNavigator::attach(QQuickItem *stack)
{
    // Attaching the same stack again keeps the entries and their waiting answers; another stack,
    // or null, first drops them through detach.
    if (stack_ == stack)
        return;
    detach();
    stack_ = stack;
    if (!stack_)
        return;
    // QPointers are cleared before destroyed is emitted, so detach then finds stack_ null and only
    // tidies this navigator's own state.
    connect(stack_, &QObject::destroyed, this, &StackNavigator::detach);
    // Connected by signature because the stack is known here only as a QQuickItem, which has no
    // busyChanged signal of its own.
    connect(stack_, SIGNAL(busyChanged()), this, SLOT(onStackBusyChanged()));
    if (QQuickItem *first = currentItem()) {
        // The first screen lives inside the first item (the start-up gate's loader): once the
        // stack no longer shows it, it goes as a made screen does, its keys with it.
        Entry entry;
        entry.item = first;
        entry.owned = true;
        entries_.push_back(std::move(entry));
    }
    emit changed();
}

// Forgets the items without deleting them: the screens made here are children of the stack and go
// with it.
void StackNavigator::detach()
{
    if (stack_)
        disconnect(stack_, nullptr, this, nullptr);
    stack_.clear();
    // The list is emptied before the answers are given, so code that runs on an answer finds no
    // old screens here.
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (Entry &entry : entries)
        if (entry.result)
            entry.result->give(QVariant());
    leaving_.clear();
    // The cached components were made with the old stack's engine, so the next stack starts
    // without them.
    qDeleteAll(components_);
    components_.clear();
}

QQuickItem *StackNavigator::currentItem() const
{
    return stack_ ? stack_->property("currentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *StackNavigator::topScreen() const
{
    return entries_.empty() ? nullptr : entries_.back().item.data();
}

void StackNavigator::closePopupsOf(QQuickItem *screen)
{
    if (!screen)
        return;
    // A popup is a child object of the item that declares it, which stands in the screen's
    // tree of items (list delegates included).
    QList<QQuickItem *> pending{screen};
    // The walk goes down through child items, but looks for popups among each item's child
    // objects, because a popup is a QObject and not an item. The type is matched by name since its
    // class is not public in Qt.
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        for (QObject *child : item->children()) {
            if (child->inherits("QQuickPopup") && child->property("visible").toBool())
                QMetaObject::invokeMethod(child, "close");
        }
        pending << item->childItems();
    }
}

QCoro::Task<QVariant> StackNavigator::push(Screen screen)
{
    return open(screen, Operation::push);
}

QCoro::Task<QVariant> StackNavigator::replace(Screen screen)
{
    return open(screen, Operation::replace);
}

void StackNavigator::replaceAll(Screen screen)
{
    open(screen, Operation::replaceAll);
}

QCoro::QmlTask StackNavigator::push(const QJSValue &screen, const QVariantMap &properties)
{
    return push(screenFrom(screen, properties));
}

QCoro::QmlTask StackNavigator::replace(const QJSValue &screen, const QVariantMap &properties)
{
    return replace(screenFrom(screen, properties));
}

void StackNavigator::replaceAll(const QJSValue &screen, const QVariantMap &properties)
{
    replaceAll(screenFrom(screen, properties));
}

// Tries a Component first, then a route name, then a URL, so "home" opens the route and is not
// read as a relative address.
Screen StackNavigator::screenFrom(const QJSValue &screen, const QVariantMap &properties) const
{
    if (auto *component = qobject_cast<QQmlComponent *>(screen.toQObject()))
        return Screen(component, properties);
    const QString text = screen.toString();
    if (const std::optional<Route> route = Routes::fromName(text))
        return Screen(*route, properties);
    return Screen(QUrl(text), properties);
}

// This is no coroutine: the screen is made and handed to the stack before it returns, whether or
// not the caller awaits the task. The task answers when the screen is removed.
QCoro::Task<QVariant> StackNavigator::open(const Screen &screen, Operation operation)
{
    if (!stack_) {
        qCWarning(navigationLog, "no stack to show a screen on");
        return PendingAnswer::none();
    }
    Entry entry;
    entry.result.emplace();
    // Taken while the entry is at hand, since the branches below move it into entries_.
    QCoro::Task<QVariant> answer = entry.result->wait();
    QQuickItem *item = make(screen, entry);
    if (!item)
        return PendingAnswer::none();

    // QML functions with untyped parameters are invoked with QVariant arguments, so the item is
    // wrapped as one.
    const QVariant itemValue = QVariant::fromValue<QObject *>(item);
    switch (operation) {
    case Operation::push:
        if (!entries_.empty())
            closePopupsOf(entries_.back().item);
        // Entered before the stack is told, so bindings that run during the call already find the
        // new screen on top.
        entries_.push_back(std::move(entry));
        QMetaObject::invokeMethod(stack_, "pushItem", Q_ARG(QVariant, itemValue),
                                  Q_ARG(QVariant, QVariant(screen.immediate)));
        break;
    case Operation::replace: {
        // With A and B open, replacing by C leaves A and C, and B's waiting push gets an empty
        // value. On an empty list the new screen is simply added.
        std::vector<Entry> removed;
        if (!entries_.empty()) {
            removed.push_back(std::move(entries_.back()));
            entries_.pop_back();
        }
        entries_.push_back(std::move(entry));
        QMetaObject::invokeMethod(stack_, "replaceTop", Q_ARG(QVariant, itemValue),
                                  Q_ARG(QVariant, QVariant(screen.immediate)));
        for (Entry &gone : removed)
            remove(std::move(gone), QVariant());
        break;
    }
    case Operation::replaceAll: {
        // The old entries are kept aside until the stack has switched to the new item; only then
        // are they answered, from the bottom one up.
        std::vector<Entry> removed = std::move(entries_);
        entries_.clear();
        entries_.push_back(std::move(entry));
        QMetaObject::invokeMethod(stack_, "replaceAllWith", Q_ARG(QVariant, itemValue));
        for (Entry &gone : removed)
            remove(std::move(gone), QVariant());
        break;
    }
    }
    // If no transition is running, the removed screens are scheduled for deletion now; otherwise
    // the stack's next busyChanged brings the navigator back here.
    destroyLeavingWhenIdle();
    emit changed();
    return answer;
}

// Creates the item in two phases, so that its entry, controller and initial properties are in
// place before its bindings and completion handlers run. On failure it returns null and the stack
// has not been touched.
QQuickItem *StackNavigator::make(const Screen &screen, Entry &entry)
{
    const RouteRow *row = rowFor(screen);
    if (screen.route && !row) {
        qCWarning(navigationLog) << "no route" << Routes::nameOf(*screen.route);
        return nullptr;
    }
    // A listed screen is loaded from its row's file; a component or an unlisted URL is used as
    // given.
    QQmlComponent *component = componentFor(row ? Screen(row->file) : screen);
    if (!component)
        return nullptr;
    // A component declared in QML keeps its creation context, so the ids around it still resolve.
    // One made here from a URL has none and gets the engine's root context.
    QQmlContext *context = component->creationContext();
    if (!context)
        context = qmlEngine(stack_) ? qmlEngine(stack_)->rootContext() : qmlContext(stack_);
    QObject *object = component->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    // Covers both a failed creation, where object is null, and a root object that is not an Item;
    // deleting null does nothing.
    if (!item) {
        qCWarning(navigationLog) << "a screen must be an Item:" << component->errorString();
        delete object;
        return nullptr;
    }
    // Known before the screen completes, so its objects are shown from their first moment.
    entry.item = item;
    entry.owned = true;
    QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
    item->setParent(stack_);
    // A temporary copy on top lets isShown and isCurrent answer for the screen and its parts
    // during creation. It comes off after completeCreate, and open then puts the real entry in its
    // place.
    entries_.push_back(entry);
    QVariantMap properties = screen.properties;
    const QString controllerKey = QStringLiteral("controller");
    // A controller passed by the caller wins over the row's factory.
    if (row && row->makeController && !properties.contains(controllerKey)) {
        // A child of the screen, so that it names the screen and goes with it.
        QObject *controller = row->makeController(item, screen.properties);
        if (controller)
            QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
        properties.insert(controllerKey, QVariant::fromValue(controller));
    }
    // Set before completeCreate, so the screen's bindings see these values from the start and its
    // required properties can be met.
    component->setInitialProperties(item, properties);
    component->completeCreate();
    entries_.pop_back();
    if (component->isError()) {
        qCWarning(navigationLog) << "the screen could not be made:" << component->errorString();
        entry.item.clear();
        // The stack has not received this item yet, so it can be deleted at once, and a controller
        // made as its child goes with it.
        delete item;
        return nullptr;
    }
    return item;
}

QQmlComponent *StackNavigator::componentFor(const Screen &screen)
{
    if (screen.component)
        return screen.component;
    QQmlEngine *engine = qmlEngine(stack_);
    if (!engine || !screen.url.isValid()) {
        qCWarning(navigationLog) << "no screen at" << screen.url;
        return nullptr;
    }
    // The reference is the cache slot itself: assigning to it stores the component, so later
    // screens with the same URL reuse it.
    QQmlComponent *&component = components_[screen.url];
    if (!component)
        component = new QQmlComponent(engine, screen.url, QQmlComponent::PreferSynchronous);
    if (component->isError()) {
        qCWarning(navigationLog) << "the screen could not be loaded:" << component->errorString();
        return nullptr;
    }
    return component;
}

// The bottom screen stays: with fewer than two entries the call does nothing and the result is
// dropped. With three screens open, pop("x") leaves two, and the push that opened the third
// answers "x".
void StackNavigator::pop(QVariant result)
{
    if (!stack_ || entries_.size() < 2)
        return;
    Entry top = std::move(entries_.back());
    entries_.pop_back();
    QMetaObject::invokeMethod(stack_, "popItem");
    remove(std::move(top), result);
    destroyLeavingWhenIdle();
    emit changed();
}

void StackNavigator::closeAll()
{
    if (!stack_)
        return;
    std::vector<Entry> closing = std::move(entries_);
    entries_.clear();
    // Taken out before clearAll, because a busy change during that call would otherwise make
    // destroyLeavingWhenIdle handle the same items.
    std::vector<Entry> leaving = std::move(leaving_);
    leaving_.clear();
    // The stack lets go of every item first (hidden, out of its tree), without a transition.
    QMetaObject::invokeMethod(stack_, "clearAll");
    emit changed();
    for (auto entry = closing.rbegin(); entry != closing.rend(); ++entry) {
        if (entry->result)
            entry->result->give(QVariant());
        if (entry->owned) {
            quietTeardown(entry->item.data());
            // Deleted on the spot and not with deleteLater, so that no owned screen outlives this
            // call.
            delete entry->item.data();
        }
    }
    for (Entry &entry : leaving) {
        quietTeardown(entry.item.data());
        delete entry.item.data();
    }
}

// Expects an entry already taken out of entries_, with the stack already told. Its popups close
// before the answer is given, and an owned item then waits in leaving_, since a transition may
// still be drawing it.
void StackNavigator::remove(Entry entry, const QVariant &result)
{
    closePopupsOf(entry.item);
    if (entry.result)
        entry.result->give(result);
    if (entry.owned)
        leaving_.push_back(std::move(entry));
}

void StackNavigator::onStackBusyChanged()
{
    destroyLeavingWhenIdle();
}

void StackNavigator::destroyLeavingWhenIdle()
{
    // A leaving screen is still on view during the transition. A missing stack counts as idle.
    if (stack_ && stack_->property("busy").toBool())
        return;
    for (Entry &entry : leaving_) {
        if (entry.item) {
            quietTeardown(entry.item.data());
            // Deferred because this can run inside one of the screen's own handlers, such as a
            // button that calls pop.
            entry.item->deleteLater();
        }
    }
    leaving_.clear();
}

// Finds the nearest enclosing screen, first along object owners and then along visual parents. A
// controller is found one step up, as a child of its screen; an item whose owners lead to no
// screen can still be found through the items that contain it.
const StackNavigator::Entry *StackNavigator::entryIn(const std::vector<Entry> &entries, const QObject *screenOrPart)
{
    auto find = [&entries](const QObject *object) -> const Entry * {
        for (const Entry &entry : entries) {
            if (entry.item && entry.item.data() == object)
                return &entry;
        }
        return nullptr;
    };
    // Objects declared in a screen have it as their owner; items shown elsewhere (a popup's
    // content in the window's overlay) are still owned by it.
    for (const QObject *object = screenOrPart; object; object = object->parent()) {
        if (const Entry *entry = find(object))
            return entry;
    }
    const auto *item = qobject_cast<const QQuickItem *>(screenOrPart);
    for (; item; item = item->parentItem()) {
        if (const Entry *entry = find(item))
            return entry;
    }
    return nullptr;
}

const StackNavigator::Entry *StackNavigator::entryFor(const QObject *screenOrPart) const
{
    return entryIn(entries_, screenOrPart);
}

bool StackNavigator::isCovered(QObject *screenOrPart) const
{
    if (!screenOrPart)
        return false;
    // Leaving screens are no longer in entries_, so they are looked up apart.
    if (entryIn(leaving_, screenOrPart))
        return true;
    const Entry *entry = entryFor(screenOrPart);
    // An entry was found, so the list is not empty and back() is valid. With A and B open, a part
    // of A is covered and a part of B is not.
    return entry && entry != &entries_.back();
}

// A covered screen still counts as shown; a removed one stops counting at once, even while its
// transition runs.
bool StackNavigator::isShown(const QObject *screenOrPart) const
{
    return entryFor(screenOrPart) != nullptr;
}

bool StackNavigator::isCurrent(const QObject *screenOrPart) const
{
    const Entry *entry = entryFor(screenOrPart);
    return entry && entry == &entries_.back();
}

} // namespace paginor
