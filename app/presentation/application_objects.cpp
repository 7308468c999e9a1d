#include "presentation/application_objects.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>

namespace paginor {

namespace {

// The engine's own property naming the object that serves it.
constexpr char kServedBy[] = "paginorApplicationObjects";

} // namespace

ApplicationObjects::ApplicationObjects(QObject *parent)
    : QObject(parent)
{ }

ApplicationObjects::~ApplicationObjects() = default;

void ApplicationObjects::serve(QQmlEngine &engine)
{
    engine.setProperty(kServedBy, QVariant::fromValue(static_cast<QObject *>(this)));
    // An engine that outlives this object finds none rather than a freed one.
    QQmlEngine *served = &engine;
    connect(this, &QObject::destroyed, served, [served] { served->setProperty(kServedBy, QVariant()); });
}

ApplicationObjects *ApplicationObjects::servedTo(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<ApplicationObjects *>(engine->property(kServedBy).value<QObject *>());
}

void ApplicationObjects::keepOwnedByApplication(QObject *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

} // namespace paginor
