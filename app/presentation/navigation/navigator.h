#pragma once

#include "presentation/navigation/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlComponent>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace paginor {

// A screen to show: a route of the navigator's table (or, for tests, a QML file or a
// component), with the values of its required properties.
struct Screen
{
    Screen() = default;
    Screen(Route route, QVariantMap properties = {})
        : route(route)
        , properties(std::move(properties))
    { }
    Screen(QUrl url, QVariantMap properties = {})
        : url(std::move(url))
        , properties(std::move(properties))
    { }
    Screen(QQmlComponent *component, QVariantMap properties = {})
        : component(component)
        , properties(std::move(properties))
    { }

    std::optional<Route> route;
    QUrl url;
    QPointer<QQmlComponent> component;
    QVariantMap properties;
    // Shown at once, without the stack's transition (a screen that another one covers
    // right away).
    bool immediate = false;
};

// The window's stack of screens.
//
// How screens use it:
// - A controller takes a `Navigator &` (the run's one comes from the composition root; tests
//   hand in a fake) and opens the next screen with
//       const QVariant result = co_await navigator.push(Screen(Route::documentPages, {{"docId", id}}));
//   The result is the value the pushed screen was popped with; none (an invalid QVariant) when
//   it was popped without one or replaced.
// - QML does the same through the `Navigator` singleton, by the route's name:
//   `Navigator.push("about", props).then(...)`;
//   a screen ends itself with `Navigator.pop(value)`.
// - After every wait a controller asks `navigator.isShown(this)` before touching anything: a
//   popped screen lives on through its transition, so its objects being alive does not mean it
//   is still shown. Any object declared inside a screen (or the screen's item) names the screen.
// - `replaceAll` leaves the given screen as the only one (home after a finished flow).
// - A routed screen gets its controller from the route table's factory, with its services,
//   as its `controller` property (`required property AboutPageController controller`); one
//   given among the screen's properties is kept (tests hand in their own).
class Navigator
{
public:
    virtual ~Navigator() = default;

    virtual QCoro::Task<QVariant> push(Screen screen) = 0;
    // The current screen gives way to `screen`; the replaced one's push answers none. Answers
    // what the new screen is popped with.
    virtual QCoro::Task<QVariant> replace(Screen screen) = 0;
    // Every screen gives way to `screen`, which becomes the only one.
    virtual void replaceAll(Screen screen) = 0;
    // Closes the current screen (never the last one); its push answers `result`.
    virtual void pop(QVariant result = {}) = 0;

    // Whether the screen holding `screenOrPart` is still in the stack and not on its way out.
    virtual bool isShown(const QObject *screenOrPart) const = 0;
    // Whether that screen is the top one.
    virtual bool isCurrent(const QObject *screenOrPart) const = 0;
    virtual int depth() const = 0;
};

} // namespace paginor
