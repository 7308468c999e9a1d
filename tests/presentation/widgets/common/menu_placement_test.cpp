/*
 * Checks the width of a menu and the x of its left edge as plain numbers, with no window, the
 * placement running over a table of openers whose result must both match and keep the margins.
 */
#include "presentation/widgets/common/menu_placement.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

constexpr qreal kMargin = 8;

// A menu is as wide as its widest entry, so that none is cut, within the window's margins.
TEST(MenuPlacement, AsWideAsItsWidestEntryWithinTheWindow)
{
    EXPECT_EQ(MenuPlacement::width(260, 1280, kMargin), 260);
    EXPECT_EQ(MenuPlacement::width(900, 800, kMargin), 784);
    // A window width of 0 sets no limit: taking the two margins off it would give -16.
    EXPECT_EQ(MenuPlacement::width(260, 0, kMargin), 260);
}

struct PlaceCase
{
    const char *name;
    qreal openerLeft;
    qreal openerRight;
    qreal menuWidth;
    qreal windowWidth;
    // Chooses the side tried first: true lines up the menu's right edge with the opener's, so 648
    // - 260 = 388, and false the left edges.
    bool endFirst;
    qreal expected;
};

class MenuPlacementX : public ::testing::TestWithParam<PlaceCase>
{ };

TEST_P(MenuPlacementX, OpensWholeInsideTheWindow)
{
    const PlaceCase &place = GetParam();
    const qreal x = MenuPlacement::x(place.openerLeft, place.openerRight, place.menuWidth, place.windowWidth, kMargin,
                                     place.endFirst);
    EXPECT_EQ(x, place.expected);
    EXPECT_GE(x, kMargin);
    // A menu wider than the room between the margins can't keep both, so it is held to the left
    // one alone. At 784 in 800 it just fits: 8 + 784 = 792.
    if (place.menuWidth <= place.windowWidth - 2 * kMargin) {
        EXPECT_LE(x + place.menuWidth, place.windowWidth - kMargin);
    }
}

// When neither side fits, the menu is pushed back from the right margin: 500 + 900 passes 1016 and
// 548 - 900 is negative, so x is 1024 - 8 - 900 = 116.
INSTANTIATE_TEST_SUITE_P(
    Openers, MenuPlacementX,
    ::testing::Values(PlaceCase{"StartsUnderTheOpenerWhereItFits", 100, 148, 260, 1280, false, 100},
                      // A card's menu button at the window's right edge: the menu grows to the left.
                      PlaceCase{"EndsUnderAnOpenerAtTheRightEdge", 1224, 1272, 260, 1280, false, 1012},
                      PlaceCase{"EndFirstEndsUnderTheOpener", 600, 648, 260, 1280, true, 388},
                      PlaceCase{"EndFirstNearTheLeftEdgeStartsUnderIt", 10, 58, 260, 1280, true, 10},
                      PlaceCase{"AWideMenuUnderAMiddleOpenerStaysInside", 500, 548, 900, 1024, false, 116},
                      PlaceCase{"AMenuWiderThanTheWindowStartsAtTheMargin", 500, 548, 784, 800, false, kMargin}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace paginor
