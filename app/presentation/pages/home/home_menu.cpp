/*
 * Keeps the home menu as one constant table that serves both the list QML draws and the lookup
 * from a chosen value to its screen. A choice travels from open() through the table to a Screen
 * pushed on the navigator, so a navigator must be set first; without one the choice is dropped.
 */
#include "presentation/pages/home/home_menu.h"

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/stack_navigator.h"

namespace paginor {

namespace {

// The menu's rows in order: each value is spelt here alone, beside the screen it opens.
struct MenuRow
{
    QLatin1String value;
    const char16_t *label;
    QLatin1String icon;
    Route screen;
    // The introduction opened from the menu is a replay: it only closes itself.
    bool replay = false;
};

// Literal types keep the table constexpr, so nothing is built at program start and entries() makes
// the QStrings when asked. The labels are UTF-16 because some carry accents; value and icon are
// plain ASCII.
constexpr MenuRow kRows[] = {
    {QLatin1String("settings"), u"Configurações", QLatin1String("settings"), Route::settings},
    {QLatin1String("videos"), u"Tutoriais em vídeo", QLatin1String("video_library"), Route::tutorialVideos},
    {QLatin1String("tutorial"), u"Tutorial Básico", QLatin1String("school"), Route::onboarding, true},
    {QLatin1String("tips"), u"Dicas e Truques", QLatin1String("lightbulb"), Route::tips},
    {QLatin1String("about"), u"Sobre", QLatin1String("info"), Route::about},
};

const MenuRow *rowFor(const QString &value)
{
    for (const MenuRow &row : kRows) {
        if (value == row.value)
            return &row;
    }
    return nullptr;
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
    QVariantList rows;
    for (const MenuRow &row : kRows)
        rows.append(QVariantMap{{QStringLiteral("value"), QString(row.value)},
                                {QStringLiteral("label"), QString::fromUtf16(row.label)},
                                {QStringLiteral("icon"), QString(row.icon)}});
    return rows;
}

std::optional<Route> HomeMenu::screenFor(const QString &value)
{
    const MenuRow *row = rowFor(value);
    return row ? std::optional<Route>(row->screen) : std::nullopt;
}

void HomeMenu::open(const QString &value)
{
    const MenuRow *row = rowFor(value);
    Navigator *stack = navigator_;
    if (!row || !stack || !stack->isCurrent(this))
        return;
    // "tutorial" pushes its screen with {replay: true}; the other rows push an empty map.
    QVariantMap properties;
    if (row->replay)
        properties.insert(QStringLiteral("replay"), true);
    stack->push(Screen(row->screen, properties));
}

} // namespace paginor
