/*
 * Feeds hand-written TSV text to TesseractTextRecognition::parseTsv and checks the OcrPage that
 * comes back, so no recognition program runs here. The tsv helper puts the column header and a
 * page row of 1000 x 500 pixels in front of the word rows. The parser divides pixel boxes by that
 * page size, which is why the expected coordinates are fractions. The tests cover joining words
 * into lines, line confidence, line order and input that yields an empty page.
 */
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Names twelve tab-separated columns; a row with fewer fields, such as the ten-field one in the
// first test, is dropped.
const QString header =
    QStringLiteral("level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n");

// A page of 1000 x 500 pixels and the given word rows (level 5).
QString tsv(const QString &words)
{
    return header + QStringLiteral("1\t1\t0\t0\t0\t0\t0\t0\t1000\t500\t-1\t\n") + words;
}

// The two usable words span x 100 to 600 and y 50 to 110, so the union divided by 1000 and 500 is
// 0.1, 0.1, 0.6, 0.22. The blank word, the row whose left is "x" and the row without confidence
// and text must add nothing: the blank one alone would push the right edge to 0.75.
TEST(TesseractTsv, WordsOfOneLineJoinWithTheirUnionBoxInUnitCoordinates)
{
    const OcrPage page =
        TesseractTextRecognition::parseTsv(tsv(QStringLiteral("2\t1\t1\t0\t0\t0\t100\t50\t500\t60\t-1\t\n"
                                                              "4\t1\t1\t1\t1\t0\t100\t50\t500\t60\t-1\t\n"
                                                              "5\t1\t1\t1\t1\t1\t100\t60\t200\t40\t90\tTesouraria\n"
                                                              "5\t1\t1\t1\t1\t2\t350\t50\t250\t60\t80\t  Ação \n"
                                                              "5\t1\t1\t1\t1\t3\t700\t50\t50\t60\t95\t   \n"
                                                              "5\t1\t1\t1\t1\t4\tx\t50\t50\t60\t95\tlost\n"
                                                              "5\t1\t1\t1\t1\t5\t700\t50\t50\t60\n")));
    ASSERT_EQ(page.lines().size(), 1);
    const OcrLine &line = page.lines().first();
    EXPECT_EQ(line.text, QStringLiteral("Tesouraria Ação"));
    EXPECT_DOUBLE_EQ(line.box.left, 0.1);
    EXPECT_DOUBLE_EQ(line.box.top, 0.1);
    EXPECT_DOUBLE_EQ(line.box.right, 0.6);
    EXPECT_DOUBLE_EQ(line.box.bottom, 0.22);
    ASSERT_TRUE(line.confidence);
    // The mean of 90 and 80, scaled from percent to the range 0 to 1; the skipped rows' 95 would
    // raise it.
    EXPECT_DOUBLE_EQ(*line.confidence, 0.85);
}

TEST(TesseractTsv, ConfidenceIsTheMeanBoundedByTheWeakestDigitWord)
{
    struct Case
    {
        const char *name;
        QString words;
        std::optional<double> expected;
    };
    // With a digit word at 40 the mean of 65 is cut to 0.4, while a digit word at 90 leaves the
    // mean of 70 alone. A confidence of -1 or "?" means no value, yet the line itself is kept. 250
    // is capped at 1.0.
    const QList<Case> cases{
        {"no digits",
         QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t90\tMarço\n5\t1\t1\t1\t1\t2\t20\t0\t10\t10\t80\tde\n"), 0.85},
        {"weak digit",
         QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t90\tTotal\n5\t1\t1\t1\t1\t2\t20\t0\t10\t10\t40\tR$12\n"), 0.4},
        {"strong digit",
         QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t50\tTotal\n5\t1\t1\t1\t1\t2\t20\t0\t10\t10\t90\t2024\n"), 0.7},
        {"none recorded",
         QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t-1\t2024\n5\t1\t1\t1\t1\t2\t20\t0\t10\t10\t-1\tx\n"),
         std::nullopt},
        {"unreadable", QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t?\tx\n"), std::nullopt},
        {"capped", QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t250\tx\n"), 1.0},
    };
    for (const Case &c : cases) {
        const OcrPage page = TesseractTextRecognition::parseTsv(tsv(c.words));
        ASSERT_EQ(page.lines().size(), 1) << c.name;
        EXPECT_EQ(page.lines().first().confidence, c.expected) << c.name;
    }
}

TEST(TesseractTsv, LinesAreKeyedByBlockParagraphAndLineAndComeInReadingOrder)
{
    // Equal line numbers in different paragraphs are different lines; the lower one is
    // written first but read second.
    const OcrPage page =
        TesseractTextRecognition::parseTsv(tsv(QStringLiteral("5\t1\t1\t2\t1\t1\t100\t300\t100\t40\t90\tsegunda\r\n"
                                                              "5\t1\t1\t1\t1\t1\t100\t100\t100\t40\t90\tprimeira\r"
                                                              "5\t1\t1\t1\t1\t2\t250\t100\t100\t40\t90\tlinha\n")));
    // The rows end in CRLF, a lone CR and LF, so this also fails if any of the three is not taken
    // as a row break.
    ASSERT_EQ(page.lines().size(), 2);
    EXPECT_EQ(page.plainText(), QStringLiteral("primeira linha\nsegunda"));
}

TEST(TesseractTsv, NoWordsOrNoUsablePageSizeGiveAnEmptyPage)
{
    const QString word = QStringLiteral("5\t1\t1\t1\t1\t1\t0\t0\t10\t10\t90\tpalavra\n");
    // In order: a page without words, a null string, a word without a page row, a page of zero
    // width, and text that has no table.
    for (const QString &text :
         {tsv({}), QString(), header + word, header + QStringLiteral("1\t1\t0\t0\t0\t0\t0\t0\t0\t500\t-1\t\n") + word,
          QStringLiteral("not a table at all")}) {
        EXPECT_TRUE(TesseractTextRecognition::parseTsv(text).isEmpty()) << text.toStdString();
    }
    // Only the first page row sets the size.
    const OcrPage page =
        TesseractTextRecognition::parseTsv(tsv(QStringLiteral("1\t2\t0\t0\t0\t0\t0\t0\t10\t10\t-1\t\n") + word));
    ASSERT_EQ(page.lines().size(), 1);
    // 10 / 1000 gives 0.01; had the second page row of 10 x 10 replaced the first, this would be
    // 1.0.
    EXPECT_DOUBLE_EQ(page.lines().first().box.right, 0.01);
}

} // namespace
} // namespace paginor
