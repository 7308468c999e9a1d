#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace paginor {

// Portuguese month names as the naming rules know them, the form's year choices and the
// date format of the settings screen. Pure functions.
class AppDateUtils
{
public:
    AppDateUtils() = delete;

    // "Janeiro" … "Dezembro"; index 0 is January.
    static const QStringList &monthNames();
    // The month names through StringUtils::normalizeForFileName: JANEIRO … DEZEMBRO.
    static const QStringList &normalizedMonthNames();

    // 1..12 when the name's file-name form is a month's ("março", "MARCO", "Marco" give 3),
    // 0 when none matches.
    static int getMonthNumber(const QString &name);
    // Two years either side of the current year by the local clock, ascending.
    static QList<int> getAvailableYears();
    static QList<int> getAvailableYears(const QDate &today);
    // "05/03/2024 às 09:07", from the value's own fields (no time-zone conversion).
    static QString formatDateTime(const QDateTime &dateTime);
};

} // namespace paginor
