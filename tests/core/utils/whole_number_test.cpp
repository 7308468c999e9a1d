/*
 * Checks the reading of text as an int or a qint64: an optional sign and ASCII digits give a
 * number, while other text or a value outside the target type gives std::nullopt.
 */
#include "core/utils/whole_number.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(WholeNumber, ReadsASignAndAsciiDigitsOnly)
{
    EXPECT_EQ(parseWholeNumber<int>(QStringLiteral("2024")), 2024);
    EXPECT_EQ(parseWholeNumber<int>(QStringLiteral("+7")), 7);
    EXPECT_EQ(parseWholeNumber<int>(QStringLiteral("-0012")), -12);
    // The last two are a full-width 1 and an Arabic-Indic 1, digits in Unicode but outside '0' to
    // '9'.
    for (const char16_t *text : {u"", u" 1", u"1 ", u"1.5", u"x1", u"--1", u"\uff11", u"\u0661"}) {
        EXPECT_EQ(parseWholeNumber<int>(QString::fromUtf16(text)), std::nullopt);
        EXPECT_EQ(parseWholeNumber<qint64>(QString::fromUtf16(text)), std::nullopt);
    }
    EXPECT_TRUE(isAsciiDigit(u'0'));
    EXPECT_TRUE(isAsciiDigit(u'9'));
    EXPECT_FALSE(isAsciiDigit(u'\u0661'));
}

TEST(WholeNumber, NoneWhenTheValueDoesNotFit)
{
    EXPECT_EQ(parseWholeNumber<int>(QStringLiteral("2147483647")), 2147483647);
    // One past the int maximum: nothing for int, a value for qint64.
    EXPECT_EQ(parseWholeNumber<int>(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(parseWholeNumber<qint64>(QStringLiteral("2147483648")), Q_INT64_C(2147483648));
    EXPECT_EQ(parseWholeNumber<qint64>(QStringLiteral("9223372036854775807")), Q_INT64_C(9223372036854775807));
    EXPECT_EQ(parseWholeNumber<qint64>(QStringLiteral("9223372036854775808")), std::nullopt);
}

} // namespace
} // namespace paginor
