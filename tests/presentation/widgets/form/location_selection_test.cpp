/*
 * Checks the choice of location type: the segments offered to the screen, the type a form starts
 * with, and the report sent when the user picks another. Allowing Piedade changes all three, since
 * it adds a third segment, removes the icons and check mark, and lets that type be started with.
 * Types arrive as plain numbers, so unknown ones are tried on both start() and choose().
 */
#include "presentation/widgets/form/location_selection.h"

#include "support/qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Reads one key from every segment in order. A missing key would give an empty string, just like
// an empty value.
QStringList field(const QVariantList &segments, const char *key)
{
    QStringList values;
    for (const QVariant &segment : segments)
        values << segment.toMap().value(QString::fromLatin1(key)).toString();
    return values;
}

TEST(LocationSelection, TheBatchSegmentDropsIconsAndCheckMark)
{
    LocationSelection selection;
    EXPECT_EQ(field(selection.segments(), "label"),
              (QStringList{QStringLiteral("Casa de Oração"), QStringLiteral("Outros")}));
    EXPECT_EQ(field(selection.segments(), "icon"),
              (QStringList{QStringLiteral("home"), QStringLiteral("location_city")}));
    EXPECT_TRUE(selection.showsCheckMark());

    selection.setAllowPiedade(true);
    EXPECT_EQ(field(selection.segments(), "name"),
              (QStringList{QStringLiteral("casaDeOracao"), QStringLiteral("outros"), QStringLiteral("piedade")}));
    // The value is what the selector compares with the chosen type.
    EXPECT_EQ(field(selection.segments(), "value"),
              (QStringList{QString::number(LocationTypes::CasaDeOracao), QString::number(LocationTypes::Outros),
                           QString::number(LocationTypes::Piedade)}));
    // Three empty strings rather than an empty list: the segments are still there, without icons.
    EXPECT_EQ(field(selection.segments(), "icon"), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(selection.showsCheckMark());
}

TEST(LocationSelection, AStoredBatchChoiceShowsAsCasaDeOracaoWhenTheBatchIsNotAllowed)
{
    LocationSelection refused;
    refused.start(LocationTypes::Piedade);
    EXPECT_EQ(refused.selectedType(), LocationType::casaDeOracao);

    LocationSelection allowed;
    // Permission comes before start(), because start() replaces a type that is not allowed at that
    // moment, as the first selection shows.
    allowed.setAllowPiedade(true);
    allowed.start(LocationTypes::Piedade);
    EXPECT_EQ(allowed.selectedType(), LocationType::piedade);

    // QML may hand in any number.
    allowed.start(7);
    EXPECT_EQ(allowed.selectedType(), LocationType::casaDeOracao);
}

TEST(LocationSelection, ChoosingMovesTheChoiceThenReportsIt)
{
    LocationSelection selection;
    selection.start(LocationTypes::CasaDeOracao);
    QSignalSpy chosen(&selection, &LocationSelection::chosen);
    selection.choose(LocationTypes::Outros);
    // Piedade has not been allowed here and 7 names no type, so both calls leave the choice on
    // Outros and send no signal.
    selection.choose(LocationTypes::Piedade);
    selection.choose(7);
    EXPECT_EQ(selection.selectedType(), LocationType::outros);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<LocationTypes::Type>(), LocationTypes::Outros);
}

} // namespace
} // namespace paginor
