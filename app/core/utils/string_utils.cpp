#include "core/utils/string_utils.h"

#include <QTextBoundaryFinder>

namespace paginor {

namespace {

// Plain capital of the accented letters the naming rules know, or 0 for any other character.
char16_t plainCapital(char16_t c)
{
    switch (c) {
    case u'á':
    case u'à':
    case u'ã':
    case u'â':
    case u'ä':
    case u'Á':
    case u'À':
    case u'Ã':
    case u'Â':
    case u'Ä':
        return u'A';
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
    case u'É':
    case u'È':
    case u'Ê':
    case u'Ë':
        return u'E';
    case u'í':
    case u'ì':
    case u'î':
    case u'ï':
    case u'Í':
    case u'Ì':
    case u'Î':
    case u'Ï':
        return u'I';
    case u'ó':
    case u'ò':
    case u'õ':
    case u'ô':
    case u'ö':
    case u'Ó':
    case u'Ò':
    case u'Õ':
    case u'Ô':
    case u'Ö':
        return u'O';
    case u'ú':
    case u'ù':
    case u'û':
    case u'ü':
    case u'Ú':
    case u'Ù':
    case u'Û':
    case u'Ü':
        return u'U';
    case u'ç':
    case u'Ç':
        return u'C';
    case u'ñ':
    case u'Ñ':
        return u'N';
    default:
        return 0;
    }
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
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
    return normalizeForFileName(text).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString StringUtils::sanitizeForFileName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar ch : text) {
        if (isFileNameSeparator(ch.unicode()) || isWhiteSpace(ch)) {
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
        if (c < 0x0300 || c > 0x036F) {
            out += ch;
        }
    }
    return out;
}

bool StringUtils::isValidHouseNumber(const QString &text)
{
    if (text.size() != 7 || text.at(2) != QLatin1Char('-')) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != 2 && !isAsciiDigit(text.at(i).unicode())) {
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
        if (isAsciiDigit(ch.unicode())) {
            digits += ch;
        }
    }
    if (digits.size() < 3) {
        return digits;
    }
    return digits.left(2) + QLatin1Char('-') + digits.mid(2);
}

bool StringUtils::isWhiteSpace(QChar ch)
{
    switch (ch.unicode()) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return ch.unicode() >= 0x2000 && ch.unicode() <= 0x200A;
    }
}

QString StringUtils::withWhiteSpaceClass(const QString &pattern)
{
    static const QString set =
        QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                       "\\x{205F}\\x{3000}\\x{FEFF}");
    QString out;
    out.reserve(pattern.size() + 8 * set.size());
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < pattern.size()) {
            const QChar next = pattern.at(++i);
            if (next == QLatin1Char('s')) {
                out += inClass ? set : QLatin1Char('[') + set + QLatin1Char(']');
            } else {
                out += ch;
                out += next;
            }
            continue;
        }
        if (ch == QLatin1Char('[') && !inClass) {
            inClass = true;
            out += ch;
            // A "]" right after "[" or "[^" is a literal member, not the end of the class.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('^')) {
                out += pattern.at(++i);
            }
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char(']')) {
                out += pattern.at(++i);
            }
            continue;
        }
        if (ch == QLatin1Char(']') && inClass) {
            inClass = false;
        }
        out += ch;
    }
    return out;
}

bool StringUtils::isBlank(const QString &text)
{
    for (const QChar ch : text) {
        if (!isWhiteSpace(ch)) {
            return false;
        }
    }
    return true;
}

QString StringUtils::trimWhiteSpace(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isWhiteSpace(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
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
        bytes += utf8Size(text.mid(kept, boundary - kept));
        if (bytes > maxBytes)
            break;
        kept = boundary;
    }
    qsizetype end = kept;
    while (end > 0 && isWhiteSpace(text.at(end - 1)))
        --end;
    return text.left(end);
}

} // namespace paginor
