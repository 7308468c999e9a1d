#include "presentation/pages/home/home_menu.h"

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/stack_navigator.h"

namespace paginor {

namespace {

QVariantMap entry(const QString &value, const QString &label, const QString &icon)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("icon"), icon}};
}

} // namespace

HomeMenu::HomeMenu(QObject *parent)
    : QObject(parent)
{ }

void HomeMenu::setNavigator(Navigator &navigator)
{
    navigator_ = &navigator;
}

void HomeMenu::setNavigatorObject(QObject *navigator)
{
    navigatorObject_ = navigator;
    if (auto *stack = qobject_cast<StackNavigator *>(navigator))
        navigator_ = stack;
}

QVariantList HomeMenu::entries()
{
    return {
        entry(QStringLiteral("settings"), QStringLiteral("Configurações"), QStringLiteral("settings")),
        entry(QStringLiteral("videos"), QStringLiteral("Tutoriais em vídeo"), QStringLiteral("video_library")),
        entry(QStringLiteral("tutorial"), QStringLiteral("Tutorial Básico"), QStringLiteral("school")),
        entry(QStringLiteral("tips"), QStringLiteral("Dicas e Truques"), QStringLiteral("lightbulb")),
        entry(QStringLiteral("about"), QStringLiteral("Sobre"), QStringLiteral("info")),
    };
}

std::optional<Route> HomeMenu::screenFor(const QString &value)
{
    if (value == QLatin1String("settings"))
        return Route::settings;
    if (value == QLatin1String("videos"))
        return Route::tutorialVideos;
    if (value == QLatin1String("tutorial"))
        return Route::onboarding;
    if (value == QLatin1String("tips"))
        return Route::tips;
    if (value == QLatin1String("about"))
        return Route::about;
    return std::nullopt;
}

void HomeMenu::open(const QString &value)
{
    const std::optional<Route> screen = screenFor(value);
    Navigator *stack = navigator_;
    if (!screen || !stack || !stack->isCurrent(this))
        return;
    QVariantMap properties;
    if (value == QLatin1String("tutorial"))
        properties.insert(QStringLiteral("replay"), true);
    stack->push(Screen(*screen, properties));
}

} // namespace paginor
