/*
 * Keeps a single application root in a file-level pointer that the fixtures and the QML engines
 * share. buildScreenRoot creates it and presets two preferences; screenRoot and serveScreenRoot
 * dereference the pointer, so they may be called only between that and releaseScreenRoot.
 */
#include "screen_root.h"

#include "infrastructure/services/platform_capabilities_factory.h"
#include "infrastructure/services/preferences_service.h"
#include "paginor_app.h"
#include "presentation/providers/page_image_provider.h"

#include <QQmlEngine>

#include <memory>

namespace paginor::test {

namespace {
std::unique_ptr<PaginorApp> g_root;
} // namespace

void buildScreenRoot()
{
    g_root = std::make_unique<PaginorApp>(PlatformCapabilitiesFactory::current());
    PreferencesService &preferences = g_root->preferences();
    preferences.write(preference::onboardingComplete, true);
    preferences.write(preference::themeMode, ThemeMode::dark);
}

PaginorApp &screenRoot()
{
    return *g_root;
}

void serveScreenRoot(QQmlEngine &engine)
{
    g_root->serve(engine);
    engine.addImageProvider(QStringLiteral("pages"), g_root->pageImages().sharingProvider());
}

void releaseScreenRoot()
{
    g_root.reset();
}

} // namespace paginor::test
