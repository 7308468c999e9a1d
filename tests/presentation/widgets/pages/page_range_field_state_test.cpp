/*
 * Drives the state behind a page range text field: edit holds the typed text, and submit either
 * rewrites it in tidy form and emits zero-based positions through select, or keeps it and sets an
 * error. The page count is set first, because it bounds the pages that a submit accepts.
 */
#include "presentation/widgets/pages/page_range_field_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(PageRangeFieldState, SubmitFormatsTheTextAndSelectsThePositions)
{
    PageRangeFieldState field;
    field.setPageCount(10);
    QSignalSpy select(&field, &PageRangeFieldState::select);

    field.edit(QStringLiteral("5,1-3"));
    field.submit();

    EXPECT_EQ(field.text(), QStringLiteral("1-3, 5"));
    EXPECT_FALSE(field.hasError());
    ASSERT_EQ(select.count(), 1);
    EXPECT_EQ(select.at(0).at(0).value<QList<int>>(), (QList<int>{0, 1, 2, 4}));
}

TEST(PageRangeFieldState, AnErrorKeepsTextAndSelectionUntilTheNextEdit)
{
    PageRangeFieldState field;
    field.setPageCount(4);
    field.setSelected({1});
    // Attached after setSelected, so the count of 0 below speaks for the two failed submits alone.
    QSignalSpy select(&field, &PageRangeFieldState::select);

    field.edit(QString());
    field.submit();
    EXPECT_EQ(field.error(), QStringLiteral("Informe as páginas."));
    EXPECT_EQ(field.text(), QString());

    field.edit(QStringLiteral("7"));
    EXPECT_FALSE(field.hasError());
    field.submit();
    EXPECT_EQ(field.error(), QStringLiteral("A página 7 não existe (total: 4)."));
    EXPECT_EQ(field.text(), QStringLiteral("7"));

    EXPECT_EQ(select.count(), 0);
    EXPECT_EQ(field.selected(), (QList<int>{1}));
}

TEST(PageRangeFieldState, FollowsAChangedSelectionButKeepsTypedTextOtherwise)
{
    PageRangeFieldState field;
    field.setPageCount(10);
    field.setSelected({0, 1, 2});
    EXPECT_EQ(field.text(), QStringLiteral("1-3"));

    field.edit(QStringLiteral("9, 1"));
    // Setting the same positions again is no change, so the typed text stays. {0, 1, 2, 6} further
    // down is one: it replaces the text and clears the error.
    field.setSelected({0, 1, 2});
    EXPECT_EQ(field.text(), QStringLiteral("9, 1"));

    field.edit(QStringLiteral("x"));
    field.submit();
    ASSERT_TRUE(field.hasError());
    field.setSelected({0, 1, 2, 6});
    EXPECT_EQ(field.text(), QStringLiteral("1-3, 7"));
    EXPECT_FALSE(field.hasError());
}

} // namespace
} // namespace paginor
