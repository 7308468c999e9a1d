/*
 * Checks the order naturalPathCompare gives two paths and the sort that sortedByNaturalPath builds
 * on a key taken from each item. Paths are compared component by component, names before
 * extensions, with digit runs by value and case ignored until all else ties. The sort must be
 * stable and leave its input alone.
 */
#include "core/utils/natural_order.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paginor {
namespace {

// Only the sign of a comparison has a meaning, so its size is dropped before it is compared with
// -1, 0 or 1.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(NaturalPathCompare, OrdersPairsAsTheRulesSay)
{
    struct Case
    {
        const char16_t *a;
        const char16_t *b;
        int expected;
        const char *why;
    };
    const std::string longRun(40, '9');
    // In the fifth case "a" ties with "a", then "b" without an extension meets "b" with "pdf", and
    // the empty extension wins. The emoji goes first because its leading unit 0xD83D is below
    // 0xFF01, though its code point is higher.
    const Case cases[] = {
        {u"page2.jpg", u"page10.jpg", -1, "digit runs by value"},
        {u"Page2.jpg", u"page2.jpg", -1, "equal ignoring case, then plain order: capital first"},
        {u"page2.jpg", u"page2.jpg", 0, "identical"},
        {u"007.jpg", u"7.jpg", -1, "equal by value, plain order puts 007 first"},
        {u"a/b/c.pdf", u"a/b.pdf", -1, "empty extension before pdf at the second position"},
        {u"x.tar.gz", u"x.tar.bz2", 1, "only the last dot starts the extension"},
        {u"2024.10/a.jpg", u"2024.9/a.jpg", 1, "a folder's dot is part of its name"},
        {u"a\\b10.jpg", u"a/b9.jpg", 1, "both separators split on every host"},
        {u"notes", u"notes.txt", -1, "no extension before one"},
        {u".hidden", u".hidden.txt", -1, "a leading dot starts no extension"},
        {u"scan.jpg", u"scan.png", -1, "extension decides when names tie"},
        {u"scan.JPG", u"scan.jpg", -1, "extension ties ignoring case, plain order decides"},
        {u"a/b", u"a/b/c.jpg", -1, "fewer components first when shared ones tie"},
        {u"ab.jpg", u"a.jpg", 1, "the shorter name first"},
        {u"a1b.jpg", u"a01c.jpg", -1, "runs tie by value, the rest of the name decides"},
        {u"\U0001F600.jpg", u"\uFF01.jpg", -1, "UTF-16 code units, not code points"},
        {u"Édito.jpg", u"édito.jpg", -1, "Unicode lower-casing"},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(sign(naturalPathCompare(a, b)), c.expected) << c.why;
        // Swapping the arguments must flip the sign, as a sort relies on it; 0 stays 0.
        EXPECT_EQ(sign(naturalPathCompare(b, a)), -c.expected) << c.why << " (reversed)";
    }
}

TEST(NaturalPathCompare, ComparesArbitrarilyLongDigitRuns)
{
    // These are 60 nines and the next number, a 1 with 60 zeros, far beyond any built-in integer
    // type.
    const QString big = QString(60, u'9');
    const QString bigger = QStringLiteral("1") + QString(60, u'0');
    EXPECT_LT(naturalPathCompare("p" + big + ".jpg", "p" + bigger + ".jpg"), 0);
    EXPECT_LT(naturalPathCompare("p" + big + "8.jpg", "p" + big + "9.jpg"), 0);
    // Leading zeros add no value: as plain text "000..." would go before "999...", but by value it
    // is larger by one.
    EXPECT_GT(naturalPathCompare("p000" + bigger + ".jpg", "p" + big + ".jpg"), 0);
}

TEST(SortedByNaturalPath, SortsByKeyStablyWithoutTouchingTheInput)
{
    struct Item
    {
        QString path;
        int id;
    };
    const std::vector<Item> items = {
        {"scan/page10.jpg", 1}, {"scan/page2.jpg", 2}, {"scan/PAGE2.jpg", 3}, {"other/page2.jpg", 4},
        {"scan/page1.jpg", 5},  {"x/page2.jpg", 6},    {"scan/page2.jpg", 7},
    };
    // Keyed by base name: equal keys (ids 2, 4, 6, 7) keep their input order.
    const auto baseName = [](const Item &item) { return item.path.section(u'/', -1); };
    // The keys order as page1, PAGE2, the four equal page2 and page10, which gives ids 5, 3, then
    // 2, 4, 6, 7, then 1.
    const QList<Item> sorted = sortedByNaturalPath(items, baseName);
    QList<int> ids;
    for (const Item &item : sorted) {
        ids.append(item.id);
    }
    EXPECT_EQ(ids, QList<int>({5, 3, 2, 4, 6, 7, 1}));
    EXPECT_EQ(items.front().id, 1);

    const QStringList paths = {"b10", "B2", "a", "b2"};
    EXPECT_EQ(sortedByNaturalPath(paths, [](const QString &p) { return p; }), QList<QString>({"a", "B2", "b2", "b10"}));
}

} // namespace
} // namespace paginor
