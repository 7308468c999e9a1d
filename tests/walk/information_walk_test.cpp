// The home menu's "Sobre" in the real program: Escape leaves it as its back arrow does, and a
// window closed while it is shown prints no warning from the screens it tears down.
#include "walk/open_program.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace paginor::walk {

TEST(InformationWalk, AboutLeftWithEscapeAndOpenAtClose)
{
    host::MainWindow program;
    QQuickWindow *window = openProgram(program);
    ASSERT_NE(window, nullptr);
    ScreenDriver screen(window, qEnvironmentVariable("PAGINOR_WALK_SHOTS"));

    QQuickItem *skip = screen.waitForNamed(QStringLiteral("onboardingSkip"), 15000);
    ASSERT_TRUE(skip) << screen.describeScreen().toStdString();
    screen.click(skip);
    QQuickItem *start = screen.waitForNamed(QStringLiteral("onboardingStart"));
    ASSERT_TRUE(start) << screen.describeScreen().toStdString();
    screen.click(start);
    // Home, once its entrance has settled: a click during the transition lands beside the button.
    ASSERT_TRUE(screen.waitForNamed(QStringLiteral("homeTree"), 15000)) << screen.describeScreen().toStdString();
    QTest::qWait(800);

    const auto openAbout = [&] {
        QQuickItem *menu = screen.waitForNamed(QStringLiteral("homeMenuButton"), 15000);
        if (!menu)
            return false;
        screen.click(menu);
        QQuickItem *about = screen.waitForNamed(QStringLiteral("menu_about"));
        if (!about)
            return false;
        screen.click(about);
        return screen.waitForNamed(QStringLiteral("aboutVersion")) != nullptr;
    };
    ASSERT_TRUE(openAbout()) << screen.describeScreen().toStdString();
    screen.shot(QStringLiteral("about"));

    screen.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(screen.waitUntil([&] {
        return !screen.named(QStringLiteral("aboutPage")) && screen.named(QStringLiteral("searchToggle"));
    })) << screen.describeScreen().toStdString();
    QTest::qWait(800);

    // Shown again when the window goes at the end of the case.
    ASSERT_TRUE(openAbout()) << screen.describeScreen().toStdString();
}

} // namespace paginor::walk
