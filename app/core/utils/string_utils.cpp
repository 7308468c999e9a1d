/*
 * Builds text for file names, checks and formats house numbers, and measures or cuts text by its
 * size in UTF-8. No state is shared between calls. The normalizing and sanitizing loops hold a
 * separator back as a pending flag and write it only before the next kept character, which
 * collapses runs and leaves both ends bare in one pass. Cutting relies on the byte count twice,
 * for its early return and for its running total.
 */
#include "core/utils/string_utils.h"

#include "core/utils/plain_letters.h"
#include "core/utils/white_space.h"
#include "core/utils/whole_number.h"

#include <QTextBoundaryFinder>

namespace paginor {

namespace {

// Plain capital of the accented letters of the file-name table, or 0 for any other character.
char16_t plainCapital(char16_t c)
{
    // Lower-casing first lets a table of small letters serve capitals too: "Á" becomes "á", then
    // "a", and "A" on the next line.
    const char16_t plain = plainSmallLetter(char16_t(QChar::toLower(char32_t(c))), LetterFolding::fileNames);
    return plain ? char16_t(plain - u'a' + u'A') : char16_t(0);
}

bool isFileNameSeparator(char16_t c)
{
    switch (c) {
    case u'/':
    case u'\\':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString StringUtils::normalizeForFileName(const QString &text)
{
    // Accents first: upper-casing would turn "á" into "Á", which is no plain letter.
    QString plain;
    plain.reserve(text.size());
    bool onlyAscii = true;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            plain += ch;
        } else if (const char16_t capital = plainCapital(c)) {
            plain += QChar(capital);
        } else {
            plain += ch;
            onlyAscii = false;
        }
    }
    // Full Unicode upper-casing only when needed ("ß" gives "SS"); ASCII is done below.
    if (!onlyAscii) {
        plain = plain.toUpper();
    }

    QString out;
    out.reserve(plain.size());
    bool pendingUnderscore = false;
    for (const QChar ch : plain) {
        char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
        if ((c >= u'A' && c <= u'Z') || isAsciiDigit(c)) {
            // The flag may be set before anything was kept, and the empty test drops that leading
            // separator: "--a b" gives A_B.
            if (pendingUnderscore && !out.isEmpty()) {
                out += QLatin1Char('_');
            }
            pendingUnderscore = false;
            out += QChar(c);
        } else {
            // Runs collapse to one "_", and none is kept at either end.
            pendingUnderscore = true;
        }
    }
    return out;
}

QString StringUtils::normalizeForFileNameWithSpaces(const QString &text)
{
    // An underscore in the source was already treated as a separator, so the result holds only
    // A-Z, 0-9 and single spaces.
    return normalizeForFileName(text).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString StringUtils::sanitizeForFileName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar ch : text) {
        // Refused characters and white space set the same flag, so a mixed run such as "a / b"
        // still gives one space: "a b".
        if (isFileNameSeparator(ch.unicode()) || WhiteSpace::isSpace(ch)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.isEmpty()) {
            out += QLatin1Char(' ');
        }
        pendingSpace = false;
        out += ch;
    }
    return out;
}

QString StringUtils::stripCombiningMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Surrogates lie outside this range, so walking UTF-16 units keeps characters beyond the
        // BMP whole. A precomposed "á" is a single unit outside it and keeps its accent.
        if (c < 0x0300 || c > 0x036F) {
            out += ch;
        }
    }
    return out;
}

bool StringUtils::isValidHouseNumber(const QString &text)
{
    // The length is tested first because at(2) needs an index inside the text.
    if (text.size() != 7 || text.at(2) != QLatin1Char('-')) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != 2 && !isAsciiDigit(text.at(i))) {
            return false;
        }
    }
    return true;
}

QString StringUtils::formatHouseNumber(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar ch : text) {
        if (isAsciiDigit(ch)) {
            digits += ch;
        }
    }
    // One or two digits stay bare, so the hyphen does not appear before there is a digit to follow
    // it. Digits beyond the sixth are kept: 22000123 gives 22-000123.
    if (digits.size() < 3) {
        return digits;
    }
    return digits.left(2) + QLatin1Char('-') + digits.mid(2);
}

qsizetype StringUtils::utf8Size(const QString &text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                   && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            // A surrogate pair is one character of four bytes; the extra step skips its low half,
            // which would otherwise be counted again.
            bytes += 4;
            ++i;
        } else {
            bytes += 3; // the rest of the BMP; a lone surrogate is written as U+FFFD
        }
    }
    return bytes;
}

QString StringUtils::cutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    if (utf8Size(text) <= maxBytes)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype boundary = characters.toNextBoundary(); boundary > 0; boundary = characters.toNextBoundary()) {
        // Measuring just the new slice is enough, since a grapheme boundary does not split a
        // surrogate pair and the slices add up to the size of the whole beginning.
        bytes += utf8Size(text.mid(kept, boundary - kept));
        // With a limit of 4, "aéé" counts 1, 3 and 5 bytes, so "aé" is kept. If the first
        // character alone is too large, nothing is kept.
        if (bytes > maxBytes)
            break;
        kept = boundary;
    }
    qsizetype end = kept;
    while (end > 0 && WhiteSpace::isSpace(text.at(end - 1)))
        --end;
    return text.left(end);
}

} // namespace paginor
