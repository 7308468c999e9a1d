/*
 * Checks that installing the desktop identity sets the desktop entry's name and a window icon that
 * offers 32, 256 and 512 pixels, listed in that order.
 */
#include "desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

namespace paginor::host {
namespace {

TEST(DesktopIdentity, NamesTheDesktopEntryAndGivesTheWindowsTheLogo)
{
    DesktopIdentity::install();

    EXPECT_EQ(QGuiApplication::desktopFileName(), "app.paginor.Paginor");
    const QIcon icon = QGuiApplication::windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(256, 256), QSize(512, 512)}));
    EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

} // namespace
} // namespace paginor::host
