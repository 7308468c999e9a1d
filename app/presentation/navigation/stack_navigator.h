#pragma once

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/pending_answer.h"
#include "presentation/navigation/route_table.h"

#include <QCoroQmlTask>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// The navigator over the frame's stack (NavigatorStack.qml), offered to QML as `Navigator`.
// It makes every screen itself, from its route table (the screen's file and controller), so a screen's objects can ask
// whether they are shown from their very first moment, and destroys a removed screen once the stack's transition is
// over, the stack's first item (the start-up gate with the first screen inside it) included. All changes of the stack
// go through it: never call the StackView's own push or pop.
class StackNavigator
    : public QObject
    , public Navigator
{
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY changed)

public:
    explicit StackNavigator(QObject *parent = nullptr);
    ~StackNavigator() override;

    // The screens it builds by route.
    void setRoutes(RouteTable routes);
    const RouteTable &routes() const { return routes_; }

    // The instance of the application object serving the engine (none without one).
    static StackNavigator *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // The stack it drives (a NavigatorStack); the stack's current item becomes the first screen.
    Q_INVOKABLE void attach(QQuickItem *stack);

    QCoro::Task<QVariant> push(Screen screen) override;
    QCoro::Task<QVariant> replace(Screen screen) override;
    void replaceAll(Screen screen) override;
    Q_INVOKABLE void pop(QVariant result = {}) override;
    // The window is closing: every screen goes now, the top one first, as a popped one goes
    // (its push answers none), while the window and its controls are still whole; the stack is
    // left empty. Left to the window's own teardown, a screen would see its window, its stack
    // and its controller go from under it, in pieces.
    Q_INVOKABLE void closeAll();
    bool isShown(const QObject *screenOrPart) const override;
    bool isCurrent(const QObject *screenOrPart) const override;
    int depth() const override { return int(entries_.size()); }

    // For QML (Screen.active): whether the screen holding `screenOrPart` is one the stack
    // holds or is removing, other than the top one. Read it beside `depth`, whose change
    // comes with every change of the stack, so a binding asks again: `Navigator.depth, ...`.
    Q_INVOKABLE bool isCovered(QObject *screenOrPart) const;

    // For QML: `screen` is a route's name, a URL or a Component; the task answers the popped
    // value.
    Q_INVOKABLE QCoro::QmlTask push(const QJSValue &screen, const QVariantMap &properties = {});
    Q_INVOKABLE QCoro::QmlTask replace(const QJSValue &screen, const QVariantMap &properties = {});
    Q_INVOKABLE void replaceAll(const QJSValue &screen, const QVariantMap &properties = {});

    // The item of the current screen (none before attaching).
    QQuickItem *currentItem() const;
    // The screen on top of the navigator's stack, also while it is being made and before the
    // stack shows it (none before attaching).
    QQuickItem *topScreen() const;

    // For a screen shown outside the stack (the first one, in the start-up gate): the file of
    // the route named `name`, and its controller made as a child of `owner` (none without a
    // factory).
    Q_INVOKABLE QUrl fileOf(const QString &name) const;
    Q_INVOKABLE QObject *makeController(const QString &name, QObject *owner, const QVariantMap &arguments = {});

signals:
    void changed();

private slots:
    void onStackBusyChanged();

private:
    struct Entry
    {
        QPointer<QQuickItem> item;
        // Destroyed by this navigator once removed: the screens it made, and the stack's first
        // item, which the stack was given ready made.
        bool owned = false;
        std::optional<PendingAnswer> result;
    };
    enum class Operation { push, replace, replaceAll };

    QCoro::Task<QVariant> open(const Screen &screen, Operation operation);
    QQuickItem *make(const Screen &screen, Entry &entry);
    QQmlComponent *componentFor(const Screen &screen);
    const Entry *entryFor(const QObject *screenOrPart) const;
    static const Entry *entryIn(const std::vector<Entry> &entries, const QObject *screenOrPart);
    void remove(Entry entry, const QVariant &result);
    // A screen's popups (its menus) stand in the window's overlay, above every screen: they
    // close when another screen covers or replaces theirs.
    static void closePopupsOf(QQuickItem *screen);
    void destroyLeavingWhenIdle();
    void detach();
    Screen screenFrom(const QJSValue &screen, const QVariantMap &properties) const;
    const RouteRow *rowFor(const Screen &screen) const;

    RouteTable routes_;
    QPointer<QQuickItem> stack_;
    std::vector<Entry> entries_;
    std::vector<Entry> leaving_;
    QHash<QUrl, QQmlComponent *> components_;
};

// Offers the run's navigator to QML as `Navigator`. Qt 6.4 makes a singleton type that has a
// default constructor anew instead of asking its own factory, so screens and controllers
// would drive two navigators; a foreign wrapper's factory is always asked.
struct StackNavigatorForeign
{
    Q_GADGET
    QML_FOREIGN(paginor::StackNavigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON

public:
    static StackNavigator *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
    {
        return StackNavigator::create(qmlEngine, jsEngine);
    }
};

} // namespace paginor
