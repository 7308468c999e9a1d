// The home menu's "Sobre" and "Configurações" in the real program: Escape leaves "Sobre" as
// its back arrow does, on a fresh start and after the settings' home button has brought the
// home screen back; and a window closed while "Sobre" or "Configurações" is shown prints no
// warning from the screens it tears down, nor from the controls they hold.
#include "walk/document_road.h"
#include "walk/open_program.h"
#include "walk/screen_driver.h"

#include "main_window.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace paginor::walk {

// The step got through, else the failure says what the screen showed instead.
#define STEP(call)                                               \
    do {                                                         \
        const QString failure = (call);                          \
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString(); \
    } while (false)

TEST(InformationWalk, AboutLeftWithEscapeAndOpenAtClose)
{
    const QString shots = qEnvironmentVariable("PAGINOR_WALK_SHOTS");
    auto program = std::make_unique<host::MainWindow>();
    QQuickWindow *window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    auto screen = std::make_unique<ScreenDriver>(window, shots.isEmpty() ? shots : shots + QStringLiteral("/about"));
    STEP(skipIntroduction(*screen));

    const auto aboutLeftWithEscape = [&] {
        screen->pressKey(Qt::Key_Escape);
        return screen->waitUntil([&] {
            return !screen->named(QStringLiteral("aboutPage")) && screen->named(QStringLiteral("searchToggle"));
        });
    };
    const QString about = QStringLiteral("about");
    const QString aboutShown = QStringLiteral("aboutVersion");

    STEP(openFromHomeMenu(*screen, about, aboutShown));
    screen->shot(QStringLiteral("about"));
    EXPECT_TRUE(aboutLeftWithEscape()) << screen->describeScreen().toStdString();

    // The settings' home button leaves a new home screen as the only one; Escape still
    // leaves "Sobre" opened from it.
    STEP(returnHomeThroughSettings(*screen));
    STEP(openFromHomeMenu(*screen, about, aboutShown));
    screen->shot(QStringLiteral("about-after-home"));
    EXPECT_TRUE(aboutLeftWithEscape()) << screen->describeScreen().toStdString();

    // "Sobre" shown when the window closes.
    STEP(openFromHomeMenu(*screen, about, aboutShown));
    screen.reset();
    closeProgram(program);

    // Started again (the introduction seen): "Configurações" shown when the window closes.
    program = std::make_unique<host::MainWindow>();
    window = openProgram(*program);
    ASSERT_NE(window, nullptr);
    screen = std::make_unique<ScreenDriver>(window, shots.isEmpty() ? shots : shots + QStringLiteral("/settings"));
    STEP(openFromHomeMenu(*screen, QStringLiteral("settings"), QStringLiteral("settingsPage")));
    screen->shot(QStringLiteral("settings-at-close"));
    screen.reset();
    closeProgram(program);
}

} // namespace paginor::walk
