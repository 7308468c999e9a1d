#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace paginor {

// The character map and advance widths of a TrueType font, read from its 'cmap', 'hhea'
// and 'hmtx' tables. Immutable once parsed, so workers may share it.
class TrueTypeGlyphTable
{
public:
    // None when the bytes hold no usable TrueType font.
    static std::optional<TrueTypeGlyphTable> parse(const QByteArray &font);

    // Glyph of a code point, 0 (the missing glyph) when the font has none.
    std::uint32_t glyphFor(char32_t codePoint) const;
    // Advance width in font units; 0 for an unknown glyph.
    std::uint32_t advanceOf(std::uint32_t glyph) const;

    // The text with every code point the font cannot show turned into a space; none when no
    // character left, other than spaces, has a glyph of positive width (nothing to draw).
    std::optional<QString> drawableText(const QString &text) const;

private:
    std::unordered_map<char32_t, std::uint32_t> glyphs_;
    std::vector<std::uint16_t> advances_;
};

} // namespace paginor
