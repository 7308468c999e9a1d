/*
 * Checks the built-in verse list against a compact table of references written out here, and the
 * random draw against the list itself. The first test expands the table into a set and compares it
 * with the set of listed references, so repeats collapse on both sides. The second draws many
 * times and counts the distinct references seen.
 */
#include "core/constants/bible_verses.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(BibleVerses, HoldsTheListedReferencesInOrder)
{
    const auto &verses = BibleVerses::all();
    ASSERT_EQ(verses.size(), 106u);
    EXPECT_EQ(verses[0].reference, QStringLiteral("Salmos 23:1"));
    EXPECT_EQ(verses[1].reference, QStringLiteral("Salmos 23:2"));
    EXPECT_EQ(verses[2].reference, QStringLiteral("Salmos 23:3"));
    EXPECT_EQ(verses[3].reference, QStringLiteral("Salmos 27:1"));

    const QString table = QStringLiteral(
        "Salmos 23:1 23:2 23:3 27:1 27:14 32:1 34:8 37:4 37:5 42:1 46:1 51:10 55:22 62:1 63:1 84:1 90:4 91:1 92:1 "
        "103:1 119:105 122:1 127:1 130:1 133:1|Provérbios 3:5 3:6 9:10 12:2 14:12 15:1 16:9 18:10|"
        "Isaías 40:31 41:10 41:13 43:19 55:6 55:8|Jeremias 29:11 33:3|Mateus 11:28 18:20 28:20|Marcos 9:23|"
        "Lucas 1:37 2:14 11:9|João 3:16 6:35 8:12 8:32 11:25 14:6 14:27 15:5 16:33|"
        "Romanos 6:23 8:28 8:31 10:17 11:36|1 Coríntios 2:9 10:31 13:13 16:13|2 Coríntios 5:17 12:10 13:14|"
        "Gálatas 2:20 5:22|Efésios 2:8 3:20 6:11|Filipenses 1:6 4:6 4:13 4:19|Colossenses 3:15 3:23|"
        "1 Tessalonicenses 5:17 5:18|2 Tessalonicenses 3:3|2 Timóteo 1:7 4:7|Hebreus 11:1 12:2 13:8|"
        "Tiago 1:2 1:5 4:7 4:8|1 Pedro 2:9 5:7|1 João 1:9 4:7 4:18|Apocalipse 1:8 2:10 3:20 21:4");
    QSet<QString> expected;
    static const QRegularExpression number(QStringLiteral("^[0-9]+:[0-9]+$"));
    for (const QString &book : table.split(QLatin1Char('|'))) {
        QStringList words = book.split(QLatin1Char(' '));
        QStringList name;
        // Words move into the book name until one has the chapter:verse form. In "1 Coríntios 2:9
        // 10:31" the lone 1 has no colon, so the name is "1 Coríntios". Each group needs at least
        // one reference, or first() would run on an empty list.
        while (!number.match(words.first()).hasMatch())
            name.append(words.takeFirst());
        for (const QString &ref : words)
            expected.insert(name.join(QLatin1Char(' ')) + QLatin1Char(' ') + ref);
    }
    // Fewer than the 106 entries above because a set drops repeats: five entries share their
    // reference with another one.
    ASSERT_EQ(expected.size(), 101);

    QSet<QString> actual;
    for (const auto &verse : verses) {
        actual.insert(verse.reference);
        EXPECT_FALSE(verse.text.trimmed().isEmpty()) << verse.reference.toStdString();
        EXPECT_FALSE(verse.text.contains(QLatin1Char('"'))) << verse.reference.toStdString();
    }
    EXPECT_EQ(actual, expected);
}

TEST(BibleVerses, RandomDrawsFromTheWholeList)
{
    const auto &verses = BibleVerses::all();
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const BibleVerse &verse = BibleVerses::random();
        ASSERT_NE(std::find(verses.begin(), verses.end(), verse), verses.end());
        // Collects references, not entries, so it can reach 101 at most.
        seen.insert(verse.reference);
    }
    EXPECT_GT(seen.size(), 90); // 2000 uniform draws miss a given entry with odds of about 1e-8
}

} // namespace
} // namespace paginor
