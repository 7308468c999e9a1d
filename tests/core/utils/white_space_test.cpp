#include "core/utils/white_space.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace paginor {
namespace {

TEST(WhiteSpace, IsTheRegularExpressionClass)
{
    for (const char16_t c : {u'\t', u'\n', u'\v', u'\f', u'\r', u' ', u'\u00A0', u'\u1680', u'\u2000', u'\u200A',
                             u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000', u'\uFEFF'}) {
        EXPECT_TRUE(WhiteSpace::isSpace(QChar(c))) << int(c);
    }
    for (const char16_t c : {u'a', u'_', u'\u0085', u'\u200B', u'\u180E'}) {
        EXPECT_FALSE(WhiteSpace::isSpace(QChar(c))) << int(c);
    }
    EXPECT_EQ(WhiteSpace::trim(u"\uFEFF a b\u00A0"_qs), u"a b"_qs);
    EXPECT_TRUE(WhiteSpace::isBlank(u" \t\u3000"_qs));
    EXPECT_FALSE(WhiteSpace::isBlank(u" x "_qs));
}

TEST(WhiteSpace, PatternWhiteSpaceMatchesIsSpace)
{
    const QRegularExpression outside(WhiteSpace::inPattern(u"^\\s$"_qs));
    const QRegularExpression negated(WhiteSpace::inPattern(u"^[^\\s0-9]$"_qs));
    for (char16_t c = 1; c < 0xD800; ++c) {
        const QString text(QChar{c});
        const bool space = WhiteSpace::isSpace(QChar(c));
        ASSERT_EQ(outside.match(text).hasMatch(), space) << int(c);
        ASSERT_EQ(negated.match(text).hasMatch(), !space && !(c >= u'0' && c <= u'9')) << int(c);
    }
    // An escaped backslash followed by "s" is a literal, and "]" first in a class is a member.
    EXPECT_TRUE(QRegularExpression(WhiteSpace::inPattern(u"^\\\\s[]\\s]$"_qs)).match(u"\\s]"_qs).hasMatch());
    EXPECT_TRUE(QRegularExpression(WhiteSpace::inPattern(u"^\\\\s[]\\s]$"_qs)).match(u"\\s\u00A0"_qs).hasMatch());
}

// U+0085 (NEL) is no white space for a trim either: the rule is one for patterns and trims.
TEST(WhiteSpace, TrimsTheSameSetAsThePatterns)
{
    EXPECT_EQ(WhiteSpace::trim(u"\u0085x\u0085"_qs), u"\u0085x\u0085"_qs);
    EXPECT_FALSE(WhiteSpace::isBlank(u"\u0085"_qs));
    EXPECT_TRUE(WhiteSpace::isBlank(QString()));
}

} // namespace
} // namespace paginor
