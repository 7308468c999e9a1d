/*
 * Builds the searchable form of a document's text and cuts a short extract around the first hit of
 * a query. Text and query pass through the same two steps, white-space collapsing and then
 * folding, so a plain substring search ignores case and accents. The search runs on the folded
 * copy, but the extract is cut from the readable one at the same positions, which works only while
 * both copies have equal length.
 */
#include "domain/entities/text_snippet.h"

#include "core/utils/plain_letters.h"
#include "core/utils/white_space.h"

#include <algorithm>

namespace paginor {
namespace {

// Counted in UTF-16 code units, like every position here.
constexpr int contextBefore = 15;
constexpr int contextAfter = 60;
constexpr int minimumQueryLength = 3;
const QChar ellipsis(0x2026);

// A run of white space is only remembered, and written as one space when the next letter arrives.
// A leading run is dropped because the output is still empty, and a trailing run because no letter
// follows: "  a   b " gives "a b".
QString collapsedWhiteSpace(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (WhiteSpace::isSpace(c)) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace) {
            out.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        out.append(c);
    }
    return out;
}

// The search's plain letter for a small letter, or the letter itself.
char16_t foldedLetter(char16_t lower)
{
    const char16_t plain = plainSmallLetter(lower, LetterFolding::search);
    return plain ? plain : lower;
}

bool isLowSurrogate(QChar c)
{
    return c.unicode() >= 0xDC00 && c.unicode() <= 0xDFFF;
}

} // namespace

TextSnippet::Index TextSnippet::Index::fromText(const QString &text)
{
    Index index;
    index.flat = collapsedWhiteSpace(text);
    index.folded = _fold(index.flat);
    return index;
}

// Must append exactly one unit per input unit, since findIn uses positions in the folded text to
// cut the unfolded one. ASCII takes a short path; other letters are lowered first because the
// plain-letter lookup expects small letters, then raised: "ã" becomes "a", then "A".
QString TextSnippet::_fold(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out.append(c.toUpper());
            continue;
        }
        // Full case mappings can change the length ("İ" lowers to two units, "ß" uppers
        // to "SS"); such a unit keeps its own form so that positions stay aligned.
        const QString lower = QString(c).toLower();
        const QString base = lower.size() == 1 ? QString(QChar(foldedLetter(lower.at(0).unicode()))) : QString(c);
        const QString upper = base.toUpper();
        out.append(upper.size() == 1 ? upper : base);
    }
    return out;
}

std::optional<TextSnippet> TextSnippet::findIn(const Index &index, const QString &query)
{
    const QString q = _fold(collapsedWhiteSpace(query));
    // Measured after collapsing, so "  ab " counts as two units and finds nothing. This also keeps
    // an empty query away from indexOf, which would report a hit at 0.
    if (q.size() < minimumQueryLength) {
        return std::nullopt;
    }
    const qsizetype at = index.folded.indexOf(q);
    if (at < 0) {
        return std::nullopt;
    }
    const qsizetype length = index.flat.size();
    // For a four-unit hit at 20 in a long text, the extract runs from 5 to 84 (excluded). A hit at
    // 4 would start at -11, which the clamp turns into 0.
    qsizetype start = std::clamp<qsizetype>(at - contextBefore, 0, length);
    qsizetype end = std::clamp<qsizetype>(at + q.size() + contextAfter, 0, length);
    // Neither cut may split a surrogate pair: a low half at the start pulls in its high half, and
    // a low half just past the end is taken along with the high half before it.
    if (start > 0 && start < length && isLowSurrogate(index.flat.at(start))) {
        --start;
    }
    if (end < length && isLowSurrogate(index.flat.at(end))) {
        ++end;
    }
    const QString prefix = start > 0 ? QString(ellipsis) : QString();
    const QString suffix = end < length ? QString(ellipsis) : QString();
    // Rebased from the whole text to the extract, counting the ellipsis if there is one: a hit at
    // 20 with start 5 lands at 20 - 5 + 1 = 16.
    const int matchStart = int(at - start + prefix.size());
    return TextSnippet{prefix + index.flat.mid(start, end - start) + suffix, matchStart, matchStart + int(q.size())};
}

} // namespace paginor
