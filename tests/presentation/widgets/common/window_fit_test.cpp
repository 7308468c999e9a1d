#include "presentation/widgets/common/window_fit.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

const QSize kWanted(1100, 760);
const QSize kMinimum(640, 480);

// The window with the room its frame takes around it: the title bar above, borders elsewhere.
QRect withFrame(const QRect &window)
{
    return window.adjusted(-WindowFit::kBorder, -WindowFit::kTitleBar, WindowFit::kBorder, WindowFit::kBorder);
}

TEST(WindowFit, AScreenWithRoomGetsTheSizeAskedForInItsMiddle)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect window = WindowFit::fit(kWanted, kMinimum, screen);
    EXPECT_EQ(window.size(), kWanted);
    EXPECT_TRUE(screen.contains(withFrame(window)));
    EXPECT_EQ(window.left() - screen.left(), screen.right() - window.right());
    EXPECT_EQ(WindowFit::fit(kWanted, kMinimum, QRect(0, 0, 1280, 900)).size(), kWanted);
}

// The window and its frame together stay inside the screen's free area.
TEST(WindowFit, ALaptopScreenGetsAWindowThatFitsWithItsTitleBar)
{
    const QRect laptop(0, 0, 1366, 768);
    const QRect window = WindowFit::fit(kWanted, kMinimum, laptop);
    EXPECT_EQ(window.width(), 1100);
    EXPECT_GT(window.height(), 700);
    EXPECT_TRUE(laptop.contains(withFrame(window))) << window.y() << " " << window.height();

    // A panel at the top takes its share too.
    const QRect belowPanel(0, 27, 1366, 741);
    EXPECT_TRUE(belowPanel.contains(withFrame(WindowFit::fit(kWanted, kMinimum, belowPanel))));

    const QRect narrow(0, 0, 1024, 768);
    EXPECT_TRUE(narrow.contains(withFrame(WindowFit::fit(kWanted, kMinimum, narrow))));

    // A second screen beside the first.
    const QRect second(1920, 0, 1366, 768);
    EXPECT_TRUE(second.contains(withFrame(WindowFit::fit(kWanted, kMinimum, second))));
}

TEST(WindowFit, NeverBelowTheMinimum)
{
    EXPECT_EQ(WindowFit::fit(kWanted, kMinimum, QRect(0, 0, 640, 480)), QRect(QPoint(0, 0), kMinimum));
    EXPECT_EQ(WindowFit::fit(kWanted, kMinimum, QRect(0, 0, 800, 600)).size(), QSize(784, 552));
}

TEST(WindowFit, AnUnknownScreenLeavesTheSizeAskedFor)
{
    EXPECT_EQ(WindowFit::fit(kWanted, kMinimum, QRect()).size(), kWanted);
}

} // namespace
} // namespace paginor
