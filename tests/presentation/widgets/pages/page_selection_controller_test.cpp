/*
 * Pins down how a page selection, kept as an ordered list of ids, reacts to its operations and how
 * often it signals a change. A table runs its cases through the same steps: seed, attach the spy,
 * act, compare. The later tests turn the ids into positions in a page list that the caller passes
 * in, so one selection gives different positions after a reorder.
 */
#include "presentation/widgets/pages/page_selection_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace paginor {
namespace {

const QStringList kPages = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

struct SelectionCase
{
    const char *name;
    QStringList before;
    std::function<void(PageSelectionController &)> act;
    QStringList after;
    // Exact number of changed signals expected from the act; 0 means that the operation has to
    // stay silent.
    int notifications;
};

class PageSelectionOperations : public testing::TestWithParam<SelectionCase>
{ };

TEST_P(PageSelectionOperations, ChangeTheSelectionAndNotifyAsSpecified)
{
    const SelectionCase &c = GetParam();
    PageSelectionController selection;
    // Seeding comes before the spy, so its own signal is not counted. It is skipped for an empty
    // start, which leaves the controller as constructed.
    if (!c.before.isEmpty())
        selection.selectOnly(c.before);
    QSignalSpy spy(&selection, &PageSelectionController::changed);

    c.act(selection);

    EXPECT_EQ(selection.selectedIds(), c.after);
    EXPECT_EQ(selection.count(), c.after.size());
    EXPECT_EQ(selection.isActive(), !c.after.isEmpty());
    EXPECT_EQ(spy.count(), c.notifications);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageSelectionOperations,
    testing::Values(SelectionCase{"StartSelectsOne", {}, [](auto &s) { s.start("c"); }, {"c"}, 1},
                    SelectionCase{"StartReplaces", {"a", "b"}, [](auto &s) { s.start("c"); }, {"c"}, 1},
                    SelectionCase{"ToggleAddsAtTheEnd", {"c"}, [](auto &s) { s.toggle("a"); }, {"c", "a"}, 1},
                    SelectionCase{"ToggleRemoves", {"c", "a"}, [](auto &s) { s.toggle("c"); }, {"a"}, 1},
                    SelectionCase{"ToggleOfTheLastEndsSelection", {"c"}, [](auto &s) { s.toggle("c"); }, {}, 1},
                    SelectionCase{"Clear", {"a", "b"}, [](auto &s) { s.clear(); }, {}, 1},
                    SelectionCase{"SelectOnlyKeepsTheGivenOrder",
                                  {"a"},
                                  [](auto &s) {
                                      // The second "d" is dropped and the first keeps its place,
                                      // so the result is d, b and not the alphabetical b, d.
                                      s.selectOnly({"d", "b", "d"});
                                  },
                                  {"d", "b"},
                                  1},
                    SelectionCase{"SelectOnlyNotifiesWhenUnchanged",
                                  {"a", "b"},
                                  [](auto &s) {
                                      // Unlike retainOnly, selectOnly signals even when the ids
                                      // stay the same.
                                      s.selectOnly({"a", "b"});
                                  },
                                  {"a", "b"},
                                  1},
                    SelectionCase{"SelectOnlyOfNothingEnds", {"a"}, [](auto &s) { s.selectOnly({}); }, {}, 1},
                    SelectionCase{"RetainAfterReorderIsSilent",
                                  {"b", "e"},
                                  [](auto &s) {
                                      // The argument counts as a set: b and e are both in it, so
                                      // the selection keeps its own order b, e although the list
                                      // has e first.
                                      s.retainOnly({"e", "d", "c", "b", "a"});
                                  },
                                  {"b", "e"},
                                  0},
                    SelectionCase{"RetainDropsMissing",
                                  {"b", "e", "g"},
                                  [](auto &s) {
                                      // Both b and g are dropped here, yet the two removals give a
                                      // single signal.
                                      s.retainOnly({"a", "e"});
                                  },
                                  {"e"},
                                  1},
                    SelectionCase{"RetainOfNoneEnds", {"b"}, [](auto &s) { s.retainOnly({"a"}); }, {}, 1},
                    SelectionCase{"RetainWithNothingSelectedIsSilent", {}, [](auto &s) { s.retainOnly({}); }, {}, 0}),
    [](const testing::TestParamInfo<SelectionCase> &info) { return std::string(info.param.name); });

TEST(PageSelectionController, PositionsFollowTheCurrentPageOrder)
{
    PageSelectionController selection;
    selection.selectOnly({"h", "b", "gone", "d"});

    // Positions come out ascending, not in selection order: h, b and d sit at 7, 1 and 3. The id
    // "gone" has no position and is skipped, yet it stays selected.
    EXPECT_EQ(selection.indicesIn(kPages), (QList<int>{1, 3, 7}));
    EXPECT_TRUE(selection.contains("gone"));
    EXPECT_FALSE(selection.contains("a"));
    const QStringList reordered = {"h", "a", "b", "c", "d"};
    EXPECT_EQ(selection.indicesIn(reordered), (QList<int>{0, 2, 4}));
}

TEST(PageSelectionController, InsertionIndexOnlyForOneSelectedPageStillPresent)
{
    PageSelectionController selection;
    selection.start("d");
    // The insertion point is right after the selected page: d is at index 3, which gives 4.
    EXPECT_EQ(selection.insertionIndexIn(kPages), 4);
    EXPECT_EQ(selection.insertionIndexOrNone(kPages), 4);

    selection.toggle("f");
    EXPECT_EQ(selection.insertionIndexIn(kPages), std::nullopt);

    // start replaces both pages, so exactly one is selected again. The answer is still none
    // because that id is not in the list, and the OrNone form expresses this as -1.
    selection.start("gone");
    EXPECT_EQ(selection.insertionIndexIn(kPages), std::nullopt);
    EXPECT_EQ(selection.insertionIndexOrNone(kPages), -1);

    selection.clear();
    EXPECT_EQ(selection.insertionIndexIn(kPages), std::nullopt);
}

} // namespace
} // namespace paginor
