/*
 * Hands QML the state holders that belong to the engine it runs in. QML asks the create factory
 * for the singleton, and the object then remembers only that engine. Each getter looks its holder
 * up again through ApplicationObjects::partFor, passing the engine and the member function that
 * yields the holder, so no holder pointer is stored here.
 */
#include "presentation/providers/app_singleton.h"

#include "presentation/application_objects.h"
#include "presentation/providers/app_provider.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/home_provider.h"
#include "presentation/providers/pdf_generation_provider.h"
#include "presentation/providers/pdf_tools_provider.h"
#include "presentation/providers/piedade_provider.h"

#include <QQmlEngine>

namespace paginor {

AppSingleton::AppSingleton(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , engine_(engine)
{ }

AppSingleton *AppSingleton::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // An engine nobody serves has no application to show.
    return ApplicationObjects::servedTo(qmlEngine) ? new AppSingleton(qmlEngine) : nullptr;
}

AppProvider *AppSingleton::appProvider() const
{
    // engine_ is a QPointer, so data() turns null once the engine is destroyed, and the lookup
    // then receives null instead of a dangling pointer. The other getters rely on the same.
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::appProvider);
}

DocumentProvider *AppSingleton::documentProvider() const
{
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::documentProvider);
}

HomeProvider *AppSingleton::homeProvider() const
{
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::homeProvider);
}

PdfGenerationProvider *AppSingleton::pdfGenerationProvider() const
{
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::pdfGenerationProvider);
}

PdfToolsProvider *AppSingleton::pdfToolsProvider() const
{
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::pdfToolsProvider);
}

PiedadeProvider *AppSingleton::piedadeProvider() const
{
    return ApplicationObjects::partFor(engine_.data(), &ApplicationObjects::piedadeProvider);
}

} // namespace paginor
