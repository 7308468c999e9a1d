/*
 * Checks character lookup, glyph advances, text replacement and rejection of bad bytes against the
 * Roboto font from the built assets. Tests that need a table parse the font afresh; the last one
 * feeds parse() directly, since it expects no table back.
 */
#include "infrastructure/services/pdf/true_type_glyph_table.h"

#include "support/pdf_tools.h"

#include <QFile>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TrueTypeGlyphTable roboto()
{
    QFile file(test::buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto table = TrueTypeGlyphTable::parse(file.readAll());
    EXPECT_TRUE(table.has_value());
    // A default table takes the place of a failed parse, so no empty optional is dereferenced.
    return table.value_or(TrueTypeGlyphTable());
}

TEST(TrueTypeGlyphTable, ReadsTheCharacterMapAndAdvances)
{
    const TrueTypeGlyphTable table = roboto();
    for (const char32_t c : {U'A', U'ç', U'Ã', U'€'}) {
        EXPECT_NE(table.glyphFor(c), 0u) << std::uint32_t(c);
        EXPECT_GT(table.advanceOf(table.glyphFor(c)), 0u) << std::uint32_t(c);
    }
    // Glyph 0 means the font lacks the character; an index beyond the font's glyphs has advance 0.
    EXPECT_EQ(table.glyphFor(U'漢'), 0u);
    EXPECT_EQ(table.advanceOf(1'000'000), 0u);
}

TEST(TrueTypeGlyphTable, DrawableTextReplacesMissingCharactersAndNeedsOneVisibleGlyph)
{
    const TrueTypeGlyphTable table = roboto();
    struct Case
    {
        QString text;
        std::optional<QString> drawable;
    };
    // Each missing code point becomes one space: "Olá 漢字" keeps its own space and gains two. Text
    // left with nothing but spaces gives no value.
    const Case cases[] = {
        {QStringLiteral("Ação nº 3"), QStringLiteral("Ação nº 3")},
        {QStringLiteral("Olá 漢字"), QStringLiteral("Olá   ")},
        {QStringLiteral("😀 ok"), QStringLiteral("  ok")}, // a surrogate pair is one code point
        {QStringLiteral("漢字"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(QChar(0xD800)) + QStringLiteral("a"), QStringLiteral(" a")}, // lone surrogate
    };
    for (const Case &c : cases)
        EXPECT_EQ(table.drawableText(c.text), c.drawable) << c.text.toStdString();
}

TEST(TrueTypeGlyphTable, BytesThatAreNoFontGiveNothing)
{
    EXPECT_FALSE(TrueTypeGlyphTable::parse(QByteArray()).has_value());
    EXPECT_FALSE(TrueTypeGlyphTable::parse(QByteArray(4096, '\x7f')).has_value());
    QFile file(test::buildAsset(QStringLiteral("fonts/Roboto-Regular.ttf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(TrueTypeGlyphTable::parse(file.read(600)).has_value()); // truncated
}

} // namespace
} // namespace paginor
