/*
 * Checks the form of the text against a pattern first, then lets Qt convert it and turns a failed
 * conversion into an absent value.
 */
#include "core/utils/whole_number.h"

#include <QRegularExpression>

#include <type_traits>

namespace paginor {

template<typename T>
std::optional<T> parseWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // Matching text can still be out of range: 2147483648 passes the pattern but does not fit a
    // 32-bit int.
    bool ok = false;
    T value = 0;
    if constexpr (std::is_same_v<T, int>)
        value = text.toInt(&ok);
    else
        value = text.toLongLong(&ok);
    return ok ? std::optional<T>(value) : std::nullopt;
}

template std::optional<int> parseWholeNumber<int>(const QString &text);
template std::optional<qint64> parseWholeNumber<qint64>(const QString &text);

} // namespace paginor
