#pragma once

#include <QChar>
#include <QString>

namespace paginor {

// White space, the one rule the program reads it by: the set of the class "\s" of ECMAScript
// regular expressions, which the program's patterns are written in (the Zs spaces, tab, vertical
// tab, form feed, the line terminators LF, CR, U+2028 and U+2029, the no-break space and the
// byte-order mark). Trims, blank tests and runs of white space read the same set as the patterns,
// so that a text trimmed here is what a pattern's \s would have skipped. U+0085 (NEL) is no white
// space here, neither for a pattern nor for a trim: ECMAScript's "\s" leaves it out.
class WhiteSpace
{
public:
    WhiteSpace() = delete;

    static bool isSpace(QChar ch);
    // The text without white space at either end.
    static QString trim(const QString &text);
    // The text is absent-like: empty or white space only.
    static bool isBlank(const QString &text);
    // The regular expression with every \s written out as the set isSpace reads, so that PCRE2
    // (whose \s misses the no-break space, U+2000..U+200A and the byte-order mark) matches white
    // space as ECMAScript does; inside a character class the set is spliced in.
    static QString inPattern(const QString &pattern);
};

} // namespace paginor
