/*
 * Checks how AppDateUtils reads and lists Portuguese month names, builds its list of years and
 * writes a date and time as text. The tests are independent, and fixed dates are used except where
 * the current year itself is the subject.
 */
#include "core/utils/app_date_utils.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(AppDateUtils, GetMonthNumber)
{
    struct Case
    {
        QString name;
        int month;
    };
    // Case, accents and outer blanks do not matter, but the whole name must match: "Mar" and
    // "Março 2024" give 0, the answer for no month.
    const Case cases[] = {
        {u"Janeiro"_qs, 1}, {u"Fevereiro "_qs, 2}, {u"Marco"_qs, 3},      {u"março"_qs, 3},
        {u"MARCO"_qs, 3},   {u"  Março\t"_qs, 3},  {u"dezembro"_qs, 12},  {u"13"_qs, 0},
        {u""_qs, 0},        {u"Mar"_qs, 0},        {u"Março 2024"_qs, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AppDateUtils::getMonthNumber(c.name), c.month) << c.name.toStdString();
    }
}

TEST(AppDateUtils, NormalizedMonthNames)
{
    const QStringList expected = {u"JANEIRO"_qs,  u"FEVEREIRO"_qs, u"MARCO"_qs,    u"ABRIL"_qs,
                                  u"MAIO"_qs,     u"JUNHO"_qs,     u"JULHO"_qs,    u"AGOSTO"_qs,
                                  u"SETEMBRO"_qs, u"OUTUBRO"_qs,   u"NOVEMBRO"_qs, u"DEZEMBRO"_qs};
    EXPECT_EQ(AppDateUtils::normalizedMonthNames(), expected);
    // These names keep their accents and mixed case, and the list counts from zero, so March is at
    // 2.
    EXPECT_EQ(AppDateUtils::monthNames().at(2), u"Março"_qs);
}

TEST(AppDateUtils, AvailableYearsAreTwoEitherSide)
{
    EXPECT_EQ(AppDateUtils::getAvailableYears(QDate(2026, 12, 31)), QList<int>({2024, 2025, 2026, 2027, 2028}));
    const int year = QDate::currentDate().year();
    // Index 2 is the middle of the five years.
    EXPECT_EQ(AppDateUtils::getAvailableYears().at(2), year);
}

TEST(AppDateUtils, FormatDateTimeUsesTheValuesOwnFields)
{
    // Seconds are dropped, not rounded: 09:07:59 is written as 09:07.
    EXPECT_EQ(AppDateUtils::formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59))), u"05/03/2024 às 09:07"_qs);
    // No conversion to the local zone.
    EXPECT_EQ(AppDateUtils::formatDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59), QTimeZone::utc())),
              u"31/12/2024 às 23:59"_qs);
    // Day and month are padded to two digits, but a three-digit year gets no leading zero.
    EXPECT_EQ(AppDateUtils::formatDateTime(QDateTime(QDate(987, 1, 1), QTime(0, 0))), u"01/01/987 às 00:00"_qs);
}

} // namespace
} // namespace paginor
