// The home menu's "Sobre" and "Configurações" in the real program: Escape leaves "Sobre" as
// its back arrow does, on a fresh start and after the settings' home button has brought the
// home screen back; and a window closed while "Sobre" or "Configurações" is shown prints no
// warning from the screens it tears down, nor from the controls they hold.
#include "walk/open_program.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::walk {

TEST(InformationWalk, AboutLeftWithEscapeAndOpenAtClose)
{
    const QString shots = qEnvironmentVariable("PAGINOR_WALK_SHOTS");
    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    auto screen = std::make_unique<ScreenDriver>(window, shots.isEmpty() ? shots : shots + QStringLiteral("/about"));

    QQuickItem *skip = screen->waitForNamed(QStringLiteral("onboardingSkip"), 15000);
    ASSERT_TRUE(skip) << screen->describeScreen().toStdString();
    screen->click(skip);
    QQuickItem *start = screen->waitForNamed(QStringLiteral("onboardingStart"));
    ASSERT_TRUE(start) << screen->describeScreen().toStdString();
    screen->click(start);

    // Home, once its entrance has settled: a click during the transition lands beside the button.
    const auto homeSettled = [&] {
        if (!screen->waitForNamed(QStringLiteral("homeTree"), 15000))
            return false;
        QTest::qWait(800);
        return true;
    };
    ASSERT_TRUE(homeSettled()) << screen->describeScreen().toStdString();

    const auto openFromMenu = [&](const QString &entry, const QString &shown) {
        QQuickItem *menu = screen->waitForNamed(QStringLiteral("homeMenuButton"), 15000);
        if (!menu)
            return false;
        screen->click(menu);
        QQuickItem *item = screen->waitForNamed(QStringLiteral("menu_") + entry);
        if (!item)
            return false;
        screen->click(item);
        return screen->waitForNamed(shown) != nullptr;
    };
    const auto aboutLeftWithEscape = [&] {
        screen->pressKey(Qt::Key_Escape);
        return screen->waitUntil([&] {
            return !screen->named(QStringLiteral("aboutPage")) && screen->named(QStringLiteral("searchToggle"));
        });
    };

    ASSERT_TRUE(openFromMenu(QStringLiteral("about"), QStringLiteral("aboutVersion")))
        << screen->describeScreen().toStdString();
    screen->shot(QStringLiteral("about"));
    EXPECT_TRUE(aboutLeftWithEscape()) << screen->describeScreen().toStdString();
    QTest::qWait(800);

    // The settings' home button leaves a new home screen as the only one; Escape still
    // leaves "Sobre" opened from it.
    ASSERT_TRUE(openFromMenu(QStringLiteral("settings"), QStringLiteral("settingsPage")))
        << screen->describeScreen().toStdString();
    QQuickItem *home = screen->waitForNamed(QStringLiteral("homeButton"));
    ASSERT_TRUE(home) << screen->describeScreen().toStdString();
    screen->click(home);
    ASSERT_TRUE(screen->waitUntil([&] { return !screen->named(QStringLiteral("settingsPage")); }))
        << screen->describeScreen().toStdString();
    ASSERT_TRUE(homeSettled()) << screen->describeScreen().toStdString();
    ASSERT_TRUE(openFromMenu(QStringLiteral("about"), QStringLiteral("aboutVersion")))
        << screen->describeScreen().toStdString();
    screen->shot(QStringLiteral("about-after-home"));
    EXPECT_TRUE(aboutLeftWithEscape()) << screen->describeScreen().toStdString();
    QTest::qWait(800);

    // "Sobre" shown when the window closes.
    ASSERT_TRUE(openFromMenu(QStringLiteral("about"), QStringLiteral("aboutVersion")))
        << screen->describeScreen().toStdString();
    screen.reset();
    closeProgram(program);

    // Started again (the introduction seen): "Configurações" shown when the window closes.
    program = std::make_unique<host::MainWindow>();
    window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    screen = std::make_unique<ScreenDriver>(window, shots.isEmpty() ? shots : shots + QStringLiteral("/settings"));
    ASSERT_TRUE(homeSettled()) << screen->describeScreen().toStdString();
    ASSERT_TRUE(openFromMenu(QStringLiteral("settings"), QStringLiteral("settingsPage")))
        << screen->describeScreen().toStdString();
    screen->shot(QStringLiteral("settings-at-close"));
    screen.reset();
    closeProgram(program);
}

} // namespace paginor::walk
