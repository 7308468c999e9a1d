/*
 * Checks the StringUtils functions that make text fit for file names, check and format house
 * numbers, and cut text to a number of UTF-8 bytes. Most tests run a table of inputs with expected
 * results and print the input when a row fails. The file name functions differ in what they keep:
 * two reduce text to plain capitals, one keeps case and accents.
 */
#include "core/utils/string_utils.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this printer through the namespace of QString, the global one, so it must stay
// outside paginor. It only shapes failure messages.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

struct TextCase
{
    QString input;
    QString expected;
};

TEST(StringUtils, NormalizeForFileName)
{
    // Each run of other characters becomes one underscore, and none stays at either end: " / " and
    // " – " give one each, "---" gives nothing. In "Ångström" the first letter counts as such a
    // character and vanishes at the start, while "ö" becomes "O".
    const TextCase cases[] = {
        {u"Atividade Voluntária"_qs, u"ATIVIDADE_VOLUNTARIA"_qs},
        {u"Construção / Reforma – ADM. de Apoio"_qs, u"CONSTRUCAO_REFORMA_ADM_DE_APOIO"_qs},
        {u"  Março \t"_qs, u"MARCO"_qs},
        {u"Piedade"_qs, u"PIEDADE"_qs},
        {u"ÁÀÃÂÄ éèêë ÍÌÎÏ óòõôö ÚÙÛÜ çÇ ñÑ"_qs, u"AAAAA_EEEE_IIII_OOOOO_UUUU_CC_NN"_qs},
        // Full upper-casing: one letter can become several.
        {u"Straße"_qs, u"STRASSE"_qs},
        // A letter outside the accent table is no plain letter.
        {u"Ångström"_qs, u"NGSTROM"_qs},
        // Decomposed accents are not letters either (callers strip marks first).
        {u"Cafe\u0301 bar"_qs, u"CAFE_BAR"_qs},
        {u"a__b--c"_qs, u"A_B_C"_qs},
        {u"\U0001F600 x \U0001F600"_qs, u"X"_qs},
        {u""_qs, u""_qs},
        {u"---"_qs, u""_qs},
        {u"/ * ?"_qs, u""_qs},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(StringUtils::normalizeForFileName(c.input), c.expected) << c.input.toStdString();
    }
}

TEST(StringUtils, NormalizeForFileNameWithSpaces)
{
    EXPECT_EQ(StringUtils::normalizeForFileNameWithSpaces(u"Cozinha / Copa"_qs), u"COZINHA COPA"_qs);
    // An underscore in the input becomes a space too.
    EXPECT_EQ(StringUtils::normalizeForFileNameWithSpaces(u"conta_corrente"_qs), u"CONTA CORRENTE"_qs);
}

TEST(StringUtils, SanitizeForFileNameKeepsCaseAndAccents)
{
    // Forbidden characters and white space, including the no-break and ideographic spaces, turn
    // into single spaces, and the ends are trimmed. The pair ?" between z and w therefore gives
    // one space.
    const TextCase cases[] = {
        {u"Cozinha / Copa"_qs, u"Cozinha Copa"_qs},
        {u"  a:b  "_qs, u"a b"_qs},
        {u"x\\y*z?\"w<v>u|t"_qs, u"x y z w v u t"_qs},
        {u"Depósitos\u00A0\u00A0Março\u3000"_qs, u"Depósitos Março"_qs},
        {u"\uFEFFAção\r\n\tFinal"_qs, u"Ação Final"_qs},
        {u"???"_qs, u""_qs},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(StringUtils::sanitizeForFileName(c.input), c.expected) << c.input.toStdString();
    }
}

TEST(StringUtils, StripCombiningMarksRemovesOnlyTheMarkBlock)
{
    // U+0300 and U+036F are the first and last marks removed; the next test uses their outer
    // neighbours. A composed "é" is one letter and stays whole.
    EXPECT_EQ(StringUtils::stripCombiningMarks(u"a\u0300e\u0303\u036Fi"_qs), u"aei"_qs);
    EXPECT_EQ(StringUtils::stripCombiningMarks(u"\u02FF\u0370é"_qs), u"\u02FF\u0370é"_qs);
}

TEST(StringUtils, IsValidHouseNumber)
{
    struct Case
    {
        QString input;
        bool valid;
    };
    // Valid means exactly two ASCII digits, a hyphen and four ASCII digits. The row ending in a
    // newline matters because "$" in a regular expression can match before a final newline.
    const Case cases[] = {
        {u"22-0001"_qs, true},    {u"220001"_qs, false},   {u"22-001"_qs, false},  {u" 22-0001"_qs, false},
        {u"22-0001\n"_qs, false}, {u"22-00010"_qs, false}, {u"2a-0001"_qs, false}, {u"22_0001"_qs, false},
        {u"٢٢-0001"_qs, false},   {u""_qs, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StringUtils::isValidHouseNumber(c.input), c.valid) << c.input.toStdString();
    }
}

TEST(StringUtils, FormatHouseNumber)
{
    // Everything but ASCII digits is dropped, then a hyphen goes after the second digit if more
    // follow. So "٢٢0001" leaves "0001" and gives "00-01". Length is not checked: "2200" becomes
    // "22-00", which isValidHouseNumber would refuse.
    const TextCase cases[] = {
        {u"220001"_qs, u"22-0001"_qs},
        {u"2200"_qs, u"22-00"_qs},
        {u"a1b"_qs, u"1"_qs},
        {u"22"_qs, u"22"_qs},
        {u"223"_qs, u"22-3"_qs},
        {u"22-0001"_qs, u"22-0001"_qs},
        {u"22--00 01"_qs, u"22-0001"_qs},
        {u"2200012345"_qs, u"22-00012345"_qs},
        {u"٢٢0001"_qs, u"00-01"_qs},
        {u""_qs, u""_qs},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(StringUtils::formatHouseNumber(c.input), c.expected) << c.input.toStdString();
    }
}

TEST(StringUtils, CutToUtf8BytesKeepsWholeCharacters)
{
    EXPECT_EQ(StringUtils::utf8Size(u"aé語😀"_qs), 1 + 2 + 3 + 4);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"abc"_qs, 3), u"abc"_qs);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"abc"_qs, 2), u"ab"_qs);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"aé"_qs, 2), u"a"_qs);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"a語"_qs, 3), u"a"_qs);
    // "a" takes one byte and the emoji four, so a limit of 4 would split the emoji; it is left out
    // whole, and 5 lets it in.
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"a😀b"_qs, 4), u"a"_qs);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"a😀b"_qs, 5), u"a😀"_qs);
    // A letter and its combining accent go together; blanks at the cut go.
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"aé"_qs, 2), u"a"_qs);
    // Three bytes hold "ab" and the blank, which is then removed.
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"ab cd"_qs, 3), u"ab"_qs);
    EXPECT_EQ(StringUtils::cutToUtf8Bytes(u"ab"_qs, 0), u""_qs);
}

} // namespace
} // namespace paginor
