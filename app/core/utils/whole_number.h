#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace paginor {

// Numbers as the program reads them from text: ASCII decimal digits (0-9) only, never the
// digits of another script.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a text that is, as a whole, an optional sign ("+" or "-") and one or more ASCII
// digits; none for any other text, or for a value that does not fit T (int or qint64).
template<typename T>
std::optional<T> parseWholeNumber(const QString &text);

extern template std::optional<int> parseWholeNumber<int>(const QString &text);
extern template std::optional<qint64> parseWholeNumber<qint64>(const QString &text);

} // namespace paginor
