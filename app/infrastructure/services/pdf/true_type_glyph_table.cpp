/*
 * Builds a map from code points to glyphs and a list of advance widths out of raw font bytes, then
 * uses both to reduce a text to what the font can show. Parsing finds the tables through the
 * font's directory, fills the map from one character map subtable and reads the widths last; a
 * broken required table ends it with no result. The result copies what it needs, so the font bytes
 * may go once parsing is done.
 */
#include "infrastructure/services/pdf/true_type_glyph_table.h"

namespace paginor {
namespace {

// Bounds-checked big-endian reads over the font bytes; a read past the end fails the parse.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : data_(reinterpret_cast<const unsigned char *>(bytes.constData()))
        , size_(std::size_t(bytes.size()))
    { }
    // Subtracting instead of adding the two keeps huge values from wrapping around. With 100
    // bytes, offset 90 and length 20, 20 is more than the 10 left, so the answer is false.
    bool has(std::size_t offset, std::size_t length) const { return offset <= size_ && length <= size_ - offset; }
    // Neither this nor u32() checks its range: callers must have covered the bytes with has() or a
    // table's checked length.
    std::uint16_t u16(std::size_t o) const { return std::uint16_t((data_[o] << 8) | data_[o + 1]); }
    std::uint32_t u32(std::size_t o) const
    {
        return (std::uint32_t(data_[o]) << 24) | (std::uint32_t(data_[o + 1]) << 16)
            | (std::uint32_t(data_[o + 2]) << 8) | data_[o + 3];
    }

private:
    const unsigned char *data_;
    std::size_t size_;
};

struct Table
{
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<Table> findTable(const Reader &r, const char tag[4])
{
    if (!r.has(0, 12))
        return std::nullopt;
    const std::uint16_t count = r.u16(4);
    // The tag packed as it lies in the file, so "cmap" is 0x636D6170. The casts to unsigned keep a
    // negative char from spreading its sign into the higher bytes.
    const std::uint32_t wanted = (std::uint32_t(std::uint8_t(tag[0])) << 24)
        | (std::uint32_t(std::uint8_t(tag[1])) << 16) | (std::uint32_t(std::uint8_t(tag[2])) << 8)
        | std::uint8_t(tag[3]);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rec = 12 + i * 16;
        if (!r.has(rec, 16))
            return std::nullopt;
        if (r.u32(rec) == wanted) {
            Table t{r.u32(rec + 8), r.u32(rec + 12)};
            // Once this holds, later reads inside the table need only compare with its length.
            if (!r.has(t.offset, t.length))
                return std::nullopt;
            return t;
        }
    }
    return std::nullopt;
}

// Larger fonts than this would only come from a corrupt file.
constexpr std::size_t kMaxMappedCodePoints = 1u << 20;

bool readFormat12(const Reader &r, std::size_t sub, std::unordered_map<char32_t, std::uint32_t> &out)
{
    if (!r.has(sub, 16))
        return false;
    const std::uint32_t groups = r.u32(sub + 12);
    // Covers all groups at once, so the loop reads its 12-byte records without further checks.
    if (!r.has(sub + 16, std::size_t(groups) * 12))
        return false;
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t at = sub + 16 + std::size_t(g) * 12;
        const std::uint32_t start = r.u32(at), end = r.u32(at + 4), glyph = r.u32(at + 8);
        // The size limit is tested before a group is expanded, so a corrupt range cannot fill
        // memory.
        if (end < start || end > 0x10FFFF || out.size() + (end - start) > kMaxMappedCodePoints)
            return false;
        // Glyphs run on with the code points: a group from 0x41 to 0x43 with glyph 36 maps 0x42 to
        // 37. When ranges overlap, emplace() keeps the first entry.
        for (std::uint32_t c = start; c <= end; ++c)
            out.emplace(char32_t(c), glyph + (c - start));
    }
    return true;
}

bool readFormat4(const Reader &r, std::size_t sub, std::unordered_map<char32_t, std::uint32_t> &out)
{
    if (!r.has(sub, 14))
        return false;
    const std::size_t segments = r.u16(sub + 6) / 2;
    // Four parallel arrays with two bytes each per segment; the extra 2 skips the padding after
    // the end codes.
    const std::size_t ends = sub + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                      ranges = deltas + segments * 2;
    if (!r.has(ends, segments * 8 + 2))
        return false;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::uint16_t end = r.u16(ends + s * 2), start = r.u16(starts + s * 2);
        const std::uint16_t delta = r.u16(deltas + s * 2), rangeOffset = r.u16(ranges + s * 2);
        if (end < start)
            continue;
        // 0xFFFF belongs to the segment that closes the list and is no character.
        for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            std::uint32_t glyph;
            if (rangeOffset == 0) {
                // The delta works modulo 65536, so it can also lower the value: 0x41 + 0xFFE3 is
                // 0x10024, cut to 0x24, glyph 36.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The offset counts from the position of its own entry in the array, not from the
                // start of the subtable. It can point anywhere, hence the separate range check for
                // each character.
                const std::size_t at = ranges + s * 2 + rangeOffset + (c - start) * 2;
                if (!r.has(at, 2))
                    return false;
                glyph = r.u16(at);
                // Zero means a missing glyph and must stay zero; adding the delta would turn it
                // into a real one.
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0)
                out.emplace(char32_t(c), glyph);
        }
    }
    return true;
}

} // namespace

std::optional<TrueTypeGlyphTable> TrueTypeGlyphTable::parse(const QByteArray &font)
{
    const Reader r(font);
    const auto cmap = findTable(r, "cmap");
    const auto hhea = findTable(r, "hhea");
    const auto hmtx = findTable(r, "hmtx");
    const auto maxp = findTable(r, "maxp");
    // The lengths cover the last fields read below: two bytes at 34 in hhea and at 4 in maxp.
    if (!cmap || !hhea || !hmtx || !maxp || hhea->length < 36 || maxp->length < 6 || !r.has(cmap->offset, 4))
        return std::nullopt;

    // Prefer the full Unicode map (format 12), else the BMP map (format 4).
    std::optional<std::size_t> full, bmp;
    const std::uint16_t subtables = r.u16(cmap->offset + 2);
    for (std::size_t i = 0; i < subtables; ++i) {
        const std::size_t rec = cmap->offset + 4 + i * 8;
        if (!r.has(rec, 8))
            return std::nullopt;
        const std::uint16_t platform = r.u16(rec), encoding = r.u16(rec + 2);
        const std::size_t sub = cmap->offset + r.u32(rec + 4);
        // An unreadable subtable is passed over, since another one may still serve.
        if (!r.has(sub, 2))
            continue;
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode)
            continue;
        const std::uint16_t format = r.u16(sub);
        if (format == 12 && !full)
            full = sub;
        else if (format == 4 && !bmp)
            bmp = sub;
    }

    TrueTypeGlyphTable table;
    if (!(full && readFormat12(r, *full, table.glyphs_))) {
        // A format 12 map that failed halfway leaves entries behind, which must not mix with those
        // of format 4.
        table.glyphs_.clear();
        if (!(bmp && readFormat4(r, *bmp, table.glyphs_)))
            return std::nullopt;
    }

    const std::uint16_t glyphCount = r.u16(maxp->offset + 4);
    const std::uint16_t metrics = r.u16(hhea->offset + 34);
    // At least one metric is needed, because the loop below falls back to the last one.
    if (metrics == 0 || metrics > glyphCount || hmtx->length < std::size_t(metrics) * 4)
        return std::nullopt;
    table.advances_.resize(glyphCount);
    // The list may be shorter than the glyph count, and the glyphs beyond it share its last width.
    // With 3 metrics, glyph 10 uses entry 2.
    for (std::size_t g = 0; g < glyphCount; ++g)
        table.advances_[g] = r.u16(hmtx->offset + std::min<std::size_t>(g, metrics - 1) * 4);
    return table;
}

std::uint32_t TrueTypeGlyphTable::glyphFor(char32_t codePoint) const
{
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? 0 : it->second;
}

std::uint32_t TrueTypeGlyphTable::advanceOf(std::uint32_t glyph) const
{
    // The character map is not checked against the glyph count, so it can name a glyph with no
    // width here.
    return glyph < advances_.size() ? advances_[glyph] : 0;
}

std::optional<QString> TrueTypeGlyphTable::drawableText(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    bool visible = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A valid surrogate pair is one code point; a lone surrogate stands for itself and
        // is never in a character map.
        char32_t cp = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const std::uint32_t glyph = glyphFor(cp);
        if (glyph == 0) {
            // One space stands for one code point, so an unknown surrogate pair shrinks from two
            // code units to one.
            out.append(QLatin1Char(' '));
            continue;
        }
        out.append(QString::fromUcs4(&cp, 1));
        // Characters of zero width are kept in the text but do not make it worth drawing by
        // themselves.
        if (cp != U' ' && advanceOf(glyph) > 0)
            visible = true;
    }
    if (!visible)
        return std::nullopt;
    return out;
}

} // namespace paginor
