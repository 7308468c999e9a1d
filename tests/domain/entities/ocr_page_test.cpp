/*
 * Checks how recognised text lines become a page in reading order. Lines enter either directly or
 * through a channel reply of loosely typed maps; both ways end in the same list, with rows from
 * top to bottom and lines from left to right within a row. Unusable lines are dropped without an
 * error, so one bad element does not cost the rest of the page. Coordinates are fractions of the
 * page from 0 to 1.
 */
#include "domain/entities/ocr_page.h"

#include <QVariantHash>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace paginor {
namespace {

// Takes a width and height but stores right and bottom edges: left 0.1, top 0.5, width 0.3 and
// height 0.05 give a box ending at 0.4 and 0.55.
OcrLine line(const QString &text, double left, double top, double width, double height)
{
    return OcrLine{text, {left, top, left + width, top + height}, std::nullopt};
}

QStringList texts(const OcrPage &page)
{
    QStringList out;
    for (const OcrLine &l : page.lines()) {
        out.append(l.text);
    }
    return out;
}

TEST(OcrPage, GroupsLinesIntoRowsWhateverTheInputOrder)
{
    struct Case
    {
        const char *name;
        QList<OcrLine> lines; // in reading order
        QStringList expected;
    };
    // Tops that are close enough count as one row, which is then ordered by the left edge. The
    // allowed gap depends on line height: 0.015 is accepted for heights of 0.08, while 0.03 is too
    // much for heights of 0.02. In the last case the tall line must not stretch that gap, or the
    // small lines at 0.20 would join its row at 0.10 and come before it.
    const QList<Case> cases = {
        {"tops 0.100 and 0.104, heights 0.03: one row",
         {line("esquerda", 0.1, 0.104, 0.2, 0.03), line("direita", 0.5, 0.100, 0.2, 0.03)},
         {"esquerda", "direita"}},
        {"tops 0.10 and 0.13, heights 0.02: two rows",
         {line("baixo", 0.1, 0.13, 0.2, 0.02), line("cima", 0.5, 0.10, 0.2, 0.02)},
         {"cima", "baixo"}},
        {"tops 0.10 and 0.115, heights 0.08: tolerance 0.02, one row",
         {line("esquerda", 0.1, 0.115, 0.2, 0.08), line("direita", 0.5, 0.10, 0.2, 0.08)},
         {"esquerda", "direita"}},
        {"a tall line does not swallow the small lines beside it",
         {line("alta", 0.6, 0.10, 0.3, 0.5), line("pequena b", 0.3, 0.20, 0.2, 0.02),
          line("pequena a", 0.0, 0.205, 0.2, 0.02)},
         {"alta", "pequena a", "pequena b"}},
    };
    for (const Case &c : cases) {
        QList<OcrLine> input = c.lines;
        // next_permutation visits each order only when it starts from the sorted one. The texts
        // within a case differ, so three lines give 6 orders.
        std::sort(input.begin(), input.end(), [](const OcrLine &a, const OcrLine &b) { return a.text < b.text; });
        do {
            EXPECT_EQ(texts(OcrPage(input)), c.expected) << c.name;
        } while (std::next_permutation(input.begin(), input.end(),
                                       [](const OcrLine &a, const OcrLine &b) { return a.text < b.text; }));
    }
}

TEST(OcrPage, TrimsClampsAndDropsUnusableLines)
{
    // Clamping decides the first case: edges 1.2 and 1.5 both become 1, which leaves no width, so
    // the line is dropped. The last line reaches from -0.1 to 0.5 and from 0.9 to 1.4, and is cut
    // to the page but kept.
    const OcrPage page({
        line("  fora à direita ", 1.2, 0.1, 0.3, 0.05),
        line("   ", 0.1, 0.2, 0.3, 0.05),
        line("sem altura", 0.1, 0.3, 0.3, 0.0),
        line("medida inválida", std::nan(""), 0.4, 0.3, 0.05),
        OcrLine{"  transborda\t", {-0.1, 0.9, 0.5, 1.4}, 0.87},
    });
    ASSERT_EQ(page.lines().size(), 1);
    const OcrLine &kept = page.lines().at(0);
    EXPECT_EQ(kept.text, QString("transborda"));
    EXPECT_EQ(kept.box, (OcrLine::Box{0.0, 0.9, 0.5, 1.0}));
    EXPECT_EQ(kept.confidence, 0.87);
}

TEST(OcrPage, PlainTextJoinsLinesInReadingOrder)
{
    const OcrPage page({line("segunda", 0.1, 0.5, 0.3, 0.05), line("primeira", 0.1, 0.1, 0.3, 0.05)});
    EXPECT_EQ(page.plainText(), QString("primeira\nsegunda"));
    EXPECT_EQ(OcrPage::empty().plainText(), QString());
    EXPECT_TRUE(OcrPage::empty().isEmpty());
}

// The parameters are QVariant so that tests can put a value of the wrong type in a field.
QVariantMap element(const QVariant &text, const QVariant &x, const QVariant &y, const QVariant &w, const QVariant &h)
{
    return {{"text", text}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

TEST(OcrPage, ReadsAChannelReply)
{
    QVariantMap withConfidence = element("Ficha C1", 0.1, 0.5, 0.4, 0.05);
    withConfidence.insert("confidence", 0.93);
    // A hash is accepted as well as a map, and its numbers mix int, qlonglong and float. The value
    // 0.25f is exact in binary, so the box can be compared for equality.
    QVariantHash asHash;
    asHash.insert("text", "Prontuário");
    asHash.insert("x", 0);
    asHash.insert("y", qlonglong(0));
    asHash.insert("w", 1);
    asHash.insert("h", 0.25f);
    const QVariantList reply = {withConfidence, element("Título", 0.2, 0.1, 0.5, 0.05), asHash};

    const OcrPage page = OcrPage::fromChannel(reply);
    ASSERT_EQ(page.lines().size(), 3);
    // The last element of the reply comes first, because its top is 0.
    EXPECT_EQ(page.lines().at(0), (OcrLine{"Prontuário", {0, 0, 1, 0.25}, std::nullopt}));
    EXPECT_EQ(page.lines().at(1).text, QString("Título"));
    EXPECT_DOUBLE_EQ(page.lines().at(1).box.right, 0.7);
    EXPECT_EQ(page.lines().at(1).confidence, std::nullopt);
    EXPECT_EQ(page.lines().at(2).confidence, 0.93);
}

TEST(OcrPage, SkipsMalformedChannelElements)
{
    QVariantMap missingHeight = element("sem h", 0.1, 0.1, 0.2, 0.05);
    missingHeight.remove("h");
    QVariantMap textConfidence = element("confiança em texto", 0.1, 0.9, 0.2, 0.05);
    textConfidence.insert("confidence", "alta");
    // All but the last element are skipped: not a map, a nested list that is not unpacked, a
    // coordinate that is text, bool or null, a text that is a number, or a missing key. Confidence
    // is optional, so a bad one costs only itself and the line stays.
    const QVariantList reply = {
        QVariant("só texto"),
        QVariant(42),
        QVariant(),
        QVariantList{element("aninhada", 0.1, 0.1, 0.2, 0.05)},
        element("x em texto", "0.1", 0.2, 0.2, 0.05),
        element("y lógico", 0.1, true, 0.2, 0.05),
        element(7, 0.1, 0.3, 0.2, 0.05),
        element("w nulo", 0.1, 0.4, QVariant(), 0.05),
        missingHeight,
        textConfidence,
    };
    const OcrPage page = OcrPage::fromChannel(reply);
    ASSERT_EQ(page.lines().size(), 1);
    EXPECT_EQ(page.lines().at(0).text, QString("confiança em texto"));
    EXPECT_EQ(page.lines().at(0).confidence, std::nullopt);
    EXPECT_TRUE(OcrPage::fromChannel({}).isEmpty());
}

} // namespace
} // namespace paginor
