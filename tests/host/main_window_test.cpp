/*
 * Opens the real main window and runs the event loop until that window closes. Installing the
 * delegate and opening the window must leave handlers on both channels and set the application's
 * name and version.
 */
#include "app_delegate.h"
#include "main_window.h"

#include "platform/channels/channel_messenger.h"
#include "platform/channels/channel_names.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

TEST(MainWindow, ServesBothChannelsAndEndsWithZeroWhenTheLastWindowCloses)
{
    ChannelMessenger &messenger = ChannelMessenger::instance();
    AppDelegate::install();
    MainWindow window;
    ASSERT_TRUE(window.open());

    EXPECT_TRUE(messenger.hasMessageHandler(ChannelNames::textRecognition));
    EXPECT_TRUE(messenger.hasMessageHandler(ChannelNames::backupExclusion));
    EXPECT_EQ(QCoreApplication::applicationName(), "Paginor");
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());

    QWindow *shown = nullptr;
    // The toolkit may list hidden windows too, so the visible one is picked.
    for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
        if (candidate->isVisible())
            shown = candidate;
    }
    ASSERT_NE(shown, nullptr);
    // A zero timer fires once exec is running, so the close happens inside the loop and can end
    // it.
    QTimer::singleShot(0, shown, [shown] { shown->close(); });
    // Should the loop not end by itself, end it with a status the test rejects.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QGuiApplication::exec(), 0);

    // The messenger is shared by the whole process, so the handlers are taken off again.
    messenger.setMessageHandler(ChannelNames::textRecognition, {});
    messenger.setMessageHandler(ChannelNames::backupExclusion, {});
}

} // namespace
} // namespace paginor::host
