/*
 * Checks the row that a key press leads to in a column, a strip or a grid. A table of cases runs
 * through ListKeys::target with a predicate that says which rows can be used; two shorter tests
 * call columnTarget and stripTarget, which take that information as a list of booleans. In all of
 * them -1 means the key is not taken, while getting the current row back means it is taken but
 * there is nowhere to go.
 */
#include "presentation/widgets/common/list_keys.h"

#include <gtest/gtest.h>

#include <set>

namespace paginor {
namespace {

using Layout = ListKeys::Layout;

// One key press and its expected row. Rows count from 0, a current of -1 means no row is current,
// and unusable holds the rows that must be passed over.
struct MoveCase
{
    const char *name;
    Layout layout;
    int columns;
    int count;
    std::set<int> unusable;
    int current;
    int key;
    int expected;
};

class ListKeysTarget : public ::testing::TestWithParam<MoveCase>
{ };

TEST_P(ListKeysTarget, MovesTheCurrentRow)
{
    const MoveCase &move = GetParam();
    const auto usable = [&move](int row) { return move.unusable.count(row) == 0; };
    EXPECT_EQ(ListKeys::target(move.key, move.current, move.count, move.layout, move.columns, usable), move.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeysTarget,
    ::testing::Values(MoveCase{"DownGoesToTheNextRow", Layout::column, 1, 8, {}, 2, Qt::Key_Down, 3},
                      MoveCase{"UpGoesToThePreviousRow", Layout::column, 1, 8, {}, 2, Qt::Key_Up, 1},
                      // With no current row the first Down lands on the first row, not one further.
                      MoveCase{"FirstDownFromNoneIsTheFirstRow", Layout::column, 1, 8, {}, -1, Qt::Key_Down, 0},
                      MoveCase{"FirstUpFromNoneIsTheLastRow", Layout::column, 1, 8, {}, -1, Qt::Key_Up, 7},
                      MoveCase{"HomeAndEndGoToTheEnds", Layout::column, 1, 8, {}, 4, Qt::Key_End, 7},
                      MoveCase{"HomeGoesToTheFirstRow", Layout::column, 1, 8, {}, 4, Qt::Key_Home, 0},
                      MoveCase{"AtTheLastRowDownStays", Layout::column, 1, 8, {}, 7, Qt::Key_Down, 7},
                      MoveCase{"AtTheFirstRowUpStays", Layout::column, 1, 8, {}, 0, Qt::Key_Up, 0},
                      // Rows locked out (disabled) are passed over, in both directions and from the ends.
                      MoveCase{"DownPassesOverLockedRows", Layout::column, 1, 8, {3, 4}, 2, Qt::Key_Down, 5},
                      MoveCase{"UpPassesOverLockedRows", Layout::column, 1, 8, {3, 4}, 5, Qt::Key_Up, 2},
                      MoveCase{"HomeSkipsALockedFirstRow", Layout::column, 1, 8, {0}, 5, Qt::Key_Home, 1},
                      MoveCase{"DownWithOnlyLockedRowsBelowStays", Layout::column, 1, 8, {6, 7}, 5, Qt::Key_Down, 5},
                      MoveCase{"FirstDownSkipsAHiddenFirstEntry", Layout::column, 1, 4, {0}, -1, Qt::Key_Down, 1},
                      // A column takes no Left or Right, a strip no Up or Down: they go on to the page.
                      MoveCase{"AColumnLeavesLeftAlone", Layout::column, 1, 8, {}, 2, Qt::Key_Left, -1},
                      MoveCase{"AStripLeavesDownAlone", Layout::strip, 1, 8, {}, 2, Qt::Key_Down, -1},
                      MoveCase{"AStripMovesRight", Layout::strip, 1, 8, {}, 2, Qt::Key_Right, 3},
                      MoveCase{"OtherKeysAreNotTaken", Layout::column, 1, 8, {}, 2, Qt::Key_Space, -1},
                      MoveCase{"AnEmptyListTakesNoKey", Layout::column, 1, 0, {}, -1, Qt::Key_Down, -1},
                      // A grid of two columns: Down goes a line down, Right to the tile beside.
                      MoveCase{"GridDownGoesALineDown", Layout::grid, 2, 5, {}, 1, Qt::Key_Down, 3},
                      MoveCase{"GridUpGoesALineUp", Layout::grid, 2, 5, {}, 2, Qt::Key_Up, 0},
                      MoveCase{"GridRightGoesToTheNextTile", Layout::grid, 2, 5, {}, 1, Qt::Key_Right, 2},
                      MoveCase{"GridDownUnderAShortLastLineStays", Layout::grid, 2, 5, {}, 3, Qt::Key_Down, 3}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST(ListKeys, AMenusColumnFromQml)
{
    // Up with no current row starts from the end: row 2 is locked, so the answer is 1. Down starts
    // from the top and skips the locked row 0, which also gives 1.
    EXPECT_EQ(ListKeys::columnTarget(Qt::Key_Up, -1, {true, true, false}), 1);
    EXPECT_EQ(ListKeys::columnTarget(Qt::Key_Down, -1, {false, true, true}), 1);
    EXPECT_EQ(ListKeys::columnTarget(Qt::Key_Return, 0, {true, true}), -1);
}

TEST(ListKeys, AStripOfChoicesFromQml)
{
    // Row 1 is locked, so Right from 0 passes over it to 2.
    EXPECT_EQ(ListKeys::stripTarget(Qt::Key_Right, 0, {true, false, true}), 2);
    EXPECT_EQ(ListKeys::stripTarget(Qt::Key_Left, 0, {true, true}), 0) << "an end keeps the key";
    EXPECT_EQ(ListKeys::stripTarget(Qt::Key_End, 0, {true, true, true}), 2);
    // Down does not belong to a strip and gives -1, unlike Left at the first choice, which gives 0
    // and so keeps the key from going further.
    EXPECT_EQ(ListKeys::stripTarget(Qt::Key_Down, 0, {true, true}), -1);
}

} // namespace
} // namespace paginor
