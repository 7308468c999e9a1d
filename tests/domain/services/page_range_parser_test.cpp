/*
 * Checks the translation between page numbers as typed, counted from 1, and page indices, counted
 * from 0. parse() returns the distinct pages together with one group per item, while groups()
 * returns the groups alone; both report the same errors. everyN() makes groups from a page count
 * without any text, and format() turns indices back into text that parse() can read.
 */
#include "domain/services/page_range_parser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor {
namespace {

using Groups = QList<QList<int>>;

TEST(PageRangeParser, AcceptsRangesListsAndDashVariants)
{
    struct Case
    {
        const char16_t *text;
        int pageCount;
        Groups groups;
        QList<int> pages;
    };
    // Groups keep repeats that the page list drops: "1-3, 2" gives the groups {0, 1, 2} and {1},
    // but the pages {0, 1, 2}. Semicolons work like commas, en and em dashes like hyphens, and
    // leading zeros do not count.
    const Case cases[] = {
        {u"1, 3-5, 7", 10, {{0}, {2, 3, 4}, {6}}, {0, 2, 3, 4, 6}},
        {u"3 \u2013 5", 10, {{2, 3, 4}}, {2, 3, 4}},
        {u"2\u20143", 10, {{1, 2}}, {1, 2}},
        {u"1;2", 10, {{0}, {1}}, {0, 1}},
        {u"1-3, 2", 10, {{0, 1, 2}, {1}}, {0, 1, 2}},
        {u"4,4", 10, {{3}, {3}}, {3}},
        {u"  007 ", 7, {{6}}, {6}},
        {u"\u00a05\u00a0-\u00a06\u00a0", 6, {{4, 5}}, {4, 5}},
        {u"10-10\n", 10, {{9}}, {9}},
        {u"1-10", 10, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const PageRangeResult parsed = PageRangeParser::parse(text, c.pageCount);
        EXPECT_EQ(parsed, (PageRangeResult{c.pages, c.groups, std::nullopt, std::nullopt})) << text.toStdString();
        // groups() leaves the page list empty even on success, so its result differs from that of
        // parse() for the same text.
        const PageRangeResult grouped = PageRangeParser::groups(text, c.pageCount);
        EXPECT_EQ(grouped, (PageRangeResult{{}, c.groups, std::nullopt, std::nullopt})) << text.toStdString();
    }
}

TEST(PageRangeParser, GivesOneMessagePerKindOfError)
{
    struct Case
    {
        const char16_t *text;
        int pageCount;
        PageRangeError error;
        const char16_t *message;
    };
    // Only blank text counts as empty; a lone separator is a format error, and so is a full-width
    // digit. Range is checked before order, so "8-3" with 5 pages reports page 8 and not a
    // reversed range. The number with twenty digits exceeds 64 bits, yet the message must show it
    // in full, while leading zeros are removed.
    const Case cases[] = {
        {u"", 5, PageRangeError::empty, u"Informe as páginas."},
        {u"   ", 5, PageRangeError::empty, u"Informe as páginas."},
        {u" ; ", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"3-a", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"1.5", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"-2", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"1,,2", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"1,", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"1-2-3", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"\uff11", 5, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
        {u"0", 10, PageRangeError::outOfRange, u"A página 0 não existe (total: 10)."},
        {u"11", 10, PageRangeError::outOfRange, u"A página 11 não existe (total: 10)."},
        {u"007", 5, PageRangeError::outOfRange, u"A página 7 não existe (total: 5)."},
        {u"2-0009", 5, PageRangeError::outOfRange, u"A página 9 não existe (total: 5)."},
        {u"8-3", 5, PageRangeError::outOfRange, u"A página 8 não existe (total: 5)."},
        {u"99999999999999999999", 5, PageRangeError::outOfRange,
         u"A página 99999999999999999999 não existe (total: 5)."},
        {u"1, 4000000000", 5, PageRangeError::outOfRange, u"A página 4000000000 não existe (total: 5)."},
        {u"5-3", 10, PageRangeError::reversed, u"Faixa invertida: 5-3."},
        {u"05 - 03", 10, PageRangeError::reversed, u"Faixa invertida: 5-3."},
        // The first failing item decides.
        {u"5-3, x", 10, PageRangeError::reversed, u"Faixa invertida: 5-3."},
        {u"x, 5-3", 10, PageRangeError::format, u"Use o formato 1, 3-5, 7."},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const PageRangeResult result = PageRangeParser::parse(text, c.pageCount);
        // A failure discards everything: in "1, 4000000000" the valid first item leaves neither a
        // page nor a group behind.
        const PageRangeResult expected{{}, {}, c.error, QString::fromUtf16(c.message)};
        EXPECT_EQ(result, expected) << text.toStdString();
        EXPECT_EQ(PageRangeParser::groups(text, c.pageCount), expected) << text.toStdString();
    }
}

// The text and each item are trimmed of the white space that the item's pattern reads (the
// ECMAScript class, which has the byte-order mark and not U+0085).
TEST(PageRangeParser, TrimsTheWhiteSpaceItsPatternReads)
{
    EXPECT_EQ(PageRangeParser::parse(u"\uFEFF5\uFEFF"_qs, 6).pages, QList<int>{4});
    // U+0085 stays in the text and breaks the format, even when it stands alone.
    // QString::trimmed() would do the reverse, removing it and keeping U+FEFF, so it cannot
    // replace this trimming.
    EXPECT_EQ(PageRangeParser::parse(u"5\u0085"_qs, 6).error, PageRangeError::format);
    EXPECT_EQ(PageRangeParser::parse(u"\u0085"_qs, 6).error, PageRangeError::format);
}

TEST(PageRangeParser, EveryNCutsConsecutiveGroups)
{
    // The last group takes the remainder: 7 pages in threes give 3, 3 and 1.
    EXPECT_EQ(PageRangeParser::everyN(7, 3), Groups({{0, 1, 2}, {3, 4, 5}, {6}}));
    EXPECT_EQ(PageRangeParser::everyN(3, 5), Groups({{0, 1, 2}}));
    EXPECT_EQ(PageRangeParser::everyN(2, 1), Groups({{0}, {1}}));
    // Guards against int overflow: a group count worked out as (3 + n − 1) / n would exceed the
    // range here.
    EXPECT_EQ(PageRangeParser::everyN(3, 2147483647), Groups({{0, 1, 2}}));
    // A page count of zero or less gives no groups, whereas a group size below 1 throws, since no
    // group could ever advance.
    EXPECT_TRUE(PageRangeParser::everyN(0, 3).isEmpty());
    EXPECT_TRUE(PageRangeParser::everyN(-4, 3).isEmpty());
    EXPECT_THROW(PageRangeParser::everyN(7, 0), std::invalid_argument);
    EXPECT_THROW(PageRangeParser::everyN(7, -1), std::invalid_argument);
}

TEST(PageRangeParser, FormatsRunsAndReadsBack)
{
    EXPECT_EQ(PageRangeParser::format({}), QString());
    EXPECT_EQ(PageRangeParser::format({4}), "5");
    // Sorted first, the indices form the runs 0–2, 4 and 6–7, each then written one higher. Two
    // neighbours are already written as a range.
    EXPECT_EQ(PageRangeParser::format({7, 0, 2, 1, 4, 6}), "1-3, 5, 7-8");
    // Repeats are not merged: the second 3 does not follow the first by one, so it starts a new
    // run, giving "4" and then "4-5".
    EXPECT_EQ(PageRangeParser::format({3, 3, 4}), "4, 4-5");
    const PageRangeResult back = PageRangeParser::parse(PageRangeParser::format({7, 0, 2, 1, 4, 6}), 8);
    // Reading back restores the set of pages in ascending order, not the order handed to format().
    EXPECT_EQ(back.pages, QList<int>({0, 1, 2, 4, 6, 7}));
}

} // namespace
} // namespace paginor
