/*
 * Supplies month names, year choices and a date text for the Portuguese interface. Month lookup
 * compares normalized forms on both sides, so spelling variants meet in one list whose order gives
 * the number.
 */
#include "core/utils/app_date_utils.h"

#include "core/utils/string_utils.h"

namespace paginor {

const QStringList &AppDateUtils::monthNames()
{
    static const QStringList names = {
        QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Dezembro"),
    };
    return names;
}

const QStringList &AppDateUtils::normalizedMonthNames()
{
    // Built once, on first use, in the same order as the display names; the month number depends
    // on that order.
    static const QStringList names = [] {
        QStringList normalized;
        for (const QString &name : monthNames()) {
            normalized.append(StringUtils::normalizeForFileName(name));
        }
        return normalized;
    }();
    return names;
}

int AppDateUtils::getMonthNumber(const QString &name)
{
    // The input goes through the same normalization as the list: "março" matches index 2, which
    // becomes month 3.
    const qsizetype index = normalizedMonthNames().indexOf(StringUtils::normalizeForFileName(name));
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

QList<int> AppDateUtils::getAvailableYears()
{
    return getAvailableYears(QDate::currentDate());
}

QList<int> AppDateUtils::getAvailableYears(const QDate &today)
{
    const int year = today.year();
    // For a day in 2024 this gives 2022 to 2026.
    return {year - 2, year - 1, year, year + 1, year + 2};
}

QString AppDateUtils::formatDateTime(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Pads to two digits in base 10, so 5 becomes "05"; the year is written without padding.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(date.day()) + QLatin1Char('/') + two(date.month()) + QLatin1Char('/') + QString::number(date.year())
        + QStringLiteral(" às ") + two(time.hour()) + QLatin1Char(':') + two(time.minute());
}

} // namespace paginor
