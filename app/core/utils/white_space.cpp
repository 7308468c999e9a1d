/*
 * Decides which characters are white space and applies that set to trimming, blank tests and
 * regular expressions. The set is written twice, as the cases of isSpace and as the escapes in
 * inPattern, so a change to one must be repeated in the other.
 */
#include "core/utils/white_space.h"

namespace paginor {

bool WhiteSpace::isSpace(QChar ch)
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

QString WhiteSpace::trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // On text of white space alone, begin reaches end here, the second loop does not run and the
    // result is empty.
    while (begin < end && isSpace(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isSpace(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

bool WhiteSpace::isBlank(const QString &text)
{
    for (const QChar ch : text) {
        if (!isSpace(ch)) {
            return false;
        }
    }
    return true;
}

QString WhiteSpace::inPattern(const QString &pattern)
{
    // Kept without brackets so that it can be spliced into an open class; outside a class the
    // brackets are added on use.
    static const QString set =
        QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                       "\\x{205F}\\x{3000}\\x{FEFF}");
    QString out;
    out.reserve(pattern.size() + 8 * set.size());
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < pattern.size()) {
            // An escape is consumed as a pair, so an escaped "[" opens no class and an "s" after
            // an escaped backslash stays a plain letter.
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

} // namespace paginor
