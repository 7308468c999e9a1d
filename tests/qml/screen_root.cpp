#include "screen_root.h"

#include "infrastructure/services/platform_capabilities_factory.h"
#include "infrastructure/services/preferences_service.h"
#include "paginor_app.h"

#include <QCoroTask>

#include <memory>

namespace paginor::test {

namespace {
std::unique_ptr<PaginorApp> g_root;
} // namespace

void buildScreenRoot()
{
    g_root = std::make_unique<PaginorApp>(PlatformCapabilitiesFactory::current());
    PreferencesService &preferences = g_root->preferences();
    QCoro::waitFor(preferences.setOnboardingComplete());
    QCoro::waitFor(preferences.saveThemeMode(ThemeMode::dark));
}

PaginorApp &screenRoot()
{
    return *g_root;
}

void releaseScreenRoot()
{
    g_root.reset();
}

} // namespace paginor::test
