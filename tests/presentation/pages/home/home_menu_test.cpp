/*
 * Walks the home menu's entries through a fake navigator, checking that an entry's value, label
 * and target screen agree with the table below. The menu needs its navigator set before open is
 * called; entries is static and needs no instance.
 */
#include "presentation/pages/home/home_menu.h"

#include "support/fake_navigator.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(HomeMenu, EveryEntryPushesItsScreenOnTopOfHome)
{
    test::FakeNavigator navigator;
    HomeMenu menu;
    menu.setNavigator(navigator);
    const struct
    {
        const char *value;
        const char *label;
        Route screen;
    } cases[] = {
        {"settings", "Configurações", Route::settings},
        {"videos", "Tutoriais em vídeo", Route::tutorialVideos},
        {"tutorial", "Tutorial Básico", Route::onboarding},
        {"tips", "Dicas e Truques", Route::tips},
        {"about", "Sobre", Route::about},
    };
    const QVariantList entries = HomeMenu::entries();
    ASSERT_EQ(entries.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].toMap().value("value").toString(), QString::fromUtf8(cases[i].value));
        EXPECT_EQ(entries[i].toMap().value("label").toString(), QString::fromUtf8(cases[i].label));
        menu.open(QString::fromUtf8(cases[i].value));
        // One open adds one record, so after index 2 there are three; stopping here on a miss
        // keeps last() off an empty list.
        ASSERT_EQ(navigator.opened.size(), i + 1);
        EXPECT_EQ(navigator.opened.last().kind, test::FakeNavigator::Kind::push);
        EXPECT_EQ(navigator.opened.last().screen.route, cases[i].screen);
    }
    // Only the tutorial is a replay.
    EXPECT_EQ(navigator.opened[2].screen.properties.value("replay"), true);
    EXPECT_TRUE(navigator.opened[0].screen.properties.isEmpty());

    // A value outside the table is ignored: the count stays at five.
    menu.open(QStringLiteral("desconhecido"));
    EXPECT_EQ(navigator.opened.size(), 5);
}

} // namespace
} // namespace paginor
